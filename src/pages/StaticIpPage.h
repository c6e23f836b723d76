#pragma once

#include "app/rules/StaticIpValidation.h"
#include "ui/PageFrame.h"
#include "ui/StyleLookup.h"

#include <array>

namespace app {
class WizardSession;
}

namespace ui {
class AddressField;
class CProgressBarPage;
} // namespace ui

namespace pages {

// The static IP page: the camera's new address, mask, gateway and DNS servers, filled
// with what the static IP flow proposes each time the network page hands over. Next hands
// the entered values to the flow, which refuses bad input with a message; the page then
// stays as it was.
class StaticIpPage final : public ui::PageFrame
{
    Q_OBJECT

public:
    enum class Field
    {
        Ip,
        Mask,
        Gateway,
        Dns1,
        Dns2,
    };
    static constexpr int kFieldCount = 5;

    StaticIpPage(const ui::SkinResources& skin, app::WizardSession& session);

    ui::AddressField& field(Field which) { return *m_fields.at(int(which)); }
    // Says that no free address was found to propose, beside the empty address field.
    ui::CfkPicture& noFreeAddressNote() { return *m_noFreeAddress; }

protected:
    void applyTexts() override;
    void showEvent(QShowEvent* event) override;

private:
    void applyFieldPlaces();
    void showFieldsOfFlow();
    app::StaticIpInput enteredInput() const;
    void next();
    void back();
    void onBusyChanged(bool busy);

    app::WizardSession& m_session;
    ui::CfkPicture* m_product;
    ui::CfkPicture* m_heading;
    ui::CfkPicture* m_instruction;
    std::array<ui::CfkPicture*, kFieldCount> m_fieldLabels{};
    std::array<ui::AddressField*, kFieldCount> m_fields{};
    ui::CfkPicture* m_noFreeAddress;
    ui::CProgressBarPage* m_progress;
};

} // namespace pages
