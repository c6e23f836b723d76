// Pictures of every skinned control in every state on a page, with the stand-in skin,
// with the built skin library and without any (the plain look), at scale 1 and 2:
// build/screenshots/skin/controls-<skin>@<scale>x.png, for people to look at.
#include "app/startup/ResourceLibrary.h"
#include "FakeSkin.h"
#include "support/EnvironmentScope.h"
#include "ui/CfkPicture.h"
#include "ui/CTransparentCheckBox.h"
#include "ui/CTransparentRadioButton.h"
#include "ui/CTransparentStatic.h"
#include "ui/SkinnedWindow.h"
#include "ui/SkinResources.h"

#include <array>
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kLeft = 150;
constexpr int kColumnWidth = 140;
constexpr int kTop = 70;
// Room for the 150-pixel label column, five 140-pixel state columns and a 10-pixel margin: 860
// pixels wide.
const QSize kPageSize(kLeft + 5 * kColumnWidth + 10, 470);
// Column titles; addButtonRow's states array follows this order, the Focused column being a Normal
// button that has focus.
const QStringList kColumns = {u"Normal"_s, u"Hover"_s, u"Pressed"_s, u"Disabled"_s, u"Focused"_s};

// What one gallery row of buttons needs: which fake_skin family to draw, its title in the label
// column, the button text or (for window buttons) the tooltip, and the skin library's look.
struct ButtonRow
{
    fake_skin::Family family;
    QString title;
    QString text;
    QString toolTip;
    // The skin library's bitmaps of the family: normal, hover, disabled, pressed; whether
    // they are gold plates (dark text) and whether they are round (the page shows around).
    std::array<unsigned int, 4> skinBitmaps;
    bool skinFilled = false;
    bool skinRound = false;
};

// Aggregate order fills skinFilled then skinRound: Next and Wide are filled plates, Small neither,
// and the Exit and Minimise window buttons are round but not filled.
const ButtonRow kButtonRows[] = {
    {fake_skin::Primary, u"Next  96 × 34"_s, u"Next >"_s, {}, {10042, 10042, 10061, 10041}, true},
    {fake_skin::Secondary,
     u"Wide  121 × 35"_s,
     u"Search"_s,
     {},
     {10050, 10050, 10063, 10051},
     true},
    {fake_skin::Small, u"Small  88 × 24"_s, u"Browse..."_s, {}, {10052, 10052, 10062, 10053}},
    {fake_skin::Exit, u"Exit  60 × 37"_s, {}, u"Exit"_s, {167, 167, 0, 10031}, false, true},
    {fake_skin::Minimise,
     u"Minimise  37 × 37"_s,
     {},
     u"Minimise"_s,
     {10073, 10073, 0, 10074},
     false,
     true},
};

// Sets the screen scale for the application object made after it.
class ScaleScope final
{
public:
    // m_saved is built before the body runs, so EnvironmentScope sees the previous value before
    // qputenv replaces it.
    explicit ScaleScope(int scale) { qputenv("QT_SCALE_FACTOR", QByteArray::number(scale)); }

private:
    testing_support::EnvironmentScope m_saved{"QT_SCALE_FACTOR"};
};

// One page with all controls; the focused ones are drawn one at a time (a window has
// one focus) and laid into the picture.
class Gallery
{
public:
    // skinBitmaps: the buttons use the skin library's ids instead of the stand-in's.
    Gallery(const ui::SkinResources& controlsSkin, const ui::SkinResources& noSkin,
            bool skinBitmaps = false)
        : m_skin(controlsSkin), m_skinBitmaps(skinBitmaps), m_page(noSkin, kPageSize, 16, 0)
    {
        addText(u"Skinned controls"_s, QRect(20, 14, 400, 24), 12, ui::palette::kPrimaryText);
        for (int column = 0; column < kColumns.size(); ++column)
            addText(kColumns[column], QRect(kLeft + column * kColumnWidth, 44, 120, 18), 9,
                    ui::palette::kSecondaryText);
        // Each button row starts 14 pixels below the one above, the choice rows 24 below the last
        // button row, and the labels 14 below the choices.
        int y = kTop;
        for (const ButtonRow& row : kButtonRows)
            y = addButtonRow(row, y) + 14;
        y = addChoiceRows(y + 10);
        addLabels(y + 14);
    }

    QImage picture()
    {
        m_page.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_page));
        // The page must be active for the focused controls to take focus below.
        QApplication::setActiveWindow(&m_page);
        // Activation focuses the first control; the unfocused columns show none.
        if (QWidget* focused = m_page.focusWidget())
            focused->clearFocus();
        // Grabbed at the device pixel ratio set by the scale, so the painter below works in
        // logical pixels and positions match at scale 2.
        QImage picture = m_page.grab().toImage();
        QPainter painter(&picture);
        // Each control gets focus in turn, and only its own rectangle is copied over the first
        // picture, so each focused column shows a ring while the rest stay unfocused.
        for (QWidget* control : m_focused) {
            control->setFocus(Qt::TabFocusReason);
            EXPECT_TRUE(control->hasFocus());
            painter.drawPixmap(control->pos(), m_page.grab(control->geometry()));
        }
        return picture;
    }

    qreal devicePixelRatio() const { return m_page.devicePixelRatioF(); }

private:
    void addText(const QString& text, const QRect& place, int points, const QColor& colour)
    {
        // The page owns the label, so it lives as long as the gallery.
        auto* label = new ui::CTransparentStatic(text, &m_page);
        label->setFont(ui::styleFont(
            {.rect = {}, .text = {}, .face = u"Arial"_s, .size = points, .bold = points > 9}));
        label->setTextColor(colour);
        label->setGeometry(place);
    }

    // Returns the bottom of the row.
    int addButtonRow(const ButtonRow& row, int top)
    {
        const QSize size = fake_skin::familySize(row.family);
        addText(row.title, QRect(20, top, kLeft - 24, size.height()), 9,
                ui::palette::kSecondaryText);
        // One state per column, in kColumns order; the Focused column is forced Normal and gets
        // its focus later in picture().
        const int states[] = {ui::Normal, ui::Hover, ui::Pressed, ui::Disabled, ui::Normal};
        for (int column = 0; column < kColumns.size(); ++column) {
            ui::PictureLook look = fake_skin::buttonLook(
                row.family, row.text, QPoint(kLeft + column * kColumnWidth, top));
            look.toolTip = row.toolTip;
            // With the library's bitmaps the family's bitmap ids are replaced; filled plates take
            // the text colour for accent backgrounds, and round buttons are drawn transparent so
            // the page shows around them.
            if (m_skinBitmaps) {
                look.normalBitmap = row.skinBitmaps[0];
                look.hoverBitmap = row.skinBitmaps[1];
                look.disabledBitmap = row.skinBitmaps[2];
                look.pressedBitmap = row.skinBitmaps[3];
                const QColor text =
                    row.skinFilled ? ui::palette::kTextOnAccent : ui::palette::kPrimaryText;
                look.normalTextColor = look.hoverTextColor = look.pressedTextColor = text;
                look.transparent = row.skinRound;
            }
            auto* button = new ui::CfkPicture(m_skin, &m_page);
            button->setLook(look);
            // Enabling comes before setState because enabling or disabling resets the state (to
            // Normal or Disabled), which would undo the forced Hover or Pressed.
            button->setEnabled(states[column] != ui::Disabled);
            button->setState(states[column]);
            if (column == kColumns.size() - 1)
                m_focused.append(button);
        }
        return top + size.height();
    }

    // Off, on, pressed, disabled (off and on) and focused, under the buttons' columns.
    int addChoiceRows(int top)
    {
        addText(u"Check box"_s, QRect(20, top, kLeft - 24, 22), 9, ui::palette::kSecondaryText);
        addText(u"Radio button"_s, QRect(20, top + 34, kLeft - 24, 22), 9,
                ui::palette::kSecondaryText);
        const struct
        {
            bool checked;
            bool down;
            bool enabled;
        } columns[] = {{false, false, true},
                       {true, false, true},
                       {true, true, true},
                       {false, false, false},
                       {true, false, true}};
        for (int column = 0; column < 5; ++column) {
            // Shifted 3 pixels left so the indicator, which sits 3 pixels into the control, lines
            // up with the buttons' left edge.
            const QPoint place(kLeft + column * kColumnWidth - 3, top);
            QAbstractButton* boxes[] = {new ui::CTransparentCheckBox(u"Use DHCP"_s, &m_page),
                                        new ui::CTransparentRadioButton(u"Fixed IP"_s, &m_page)};
            for (int row = 0; row < 2; ++row) {
                QAbstractButton* box = boxes[row];
                box->setFont(ui::styleFont(
                    {.rect = {}, .text = {}, .face = u"Arial"_s, .size = 9, .bold = false}));
                box->setGeometry(QRect(place + QPoint(0, row * 34), QSize(130, 22)));
                // Column 3 is the disabled column; its radio button is checked while its check box
                // is not, so both off and on appear disabled.
                box->setChecked(columns[column].checked || (column == 3 && row == 1));
                box->setDown(columns[column].down);
                box->setEnabled(columns[column].enabled);
                box->setAutoExclusive(false); // each radio shows its own state here
                if (column == 4)
                    m_focused.append(box);
            }
        }
        // Bottom of the radio row: 34 down plus its 22-pixel height.
        return top + 34 + 22;
    }

    void addLabels(int top)
    {
        addText(u"Labels"_s, QRect(20, top, kLeft - 24, 18), 9, ui::palette::kSecondaryText);
        const struct
        {
            QString text;
            QRect place;
            unsigned int flags;
            bool enabled;
        } labels[] = {
            {u"3 cameras found on 2 network adapters"_s, QRect(kLeft, top, 320, 18), 0, true},
            {u"Searching the network for cameras on every adapter of this computer"_s,
             QRect(kLeft + 2 * kColumnWidth + 50, top, 180, 18), 0, true},
            {u"A label that wraps its text at words when it is longer than one line"_s,
             QRect(kLeft, top + 30, 260, 36), ui::picture_flags::kWordBreak, true},
            {u"Disabled label"_s, QRect(kLeft + 2 * kColumnWidth + 50, top + 30, 180, 18), 0,
             false},
        };
        for (const auto& label : labels) {
            ui::PictureLook look;
            look.kindAndFlags = unsigned(ui::PictureKind::Label) | label.flags;
            look.style = {.rect = label.place,
                          .text = label.text,
                          .face = u"Arial"_s,
                          .size = 9,
                          .bold = false};
            // Owned by the page; nothing else keeps the pointer.
            auto* picture = new ui::CfkPicture(m_skin, &m_page);
            picture->setLook(look);
            picture->setEnabled(label.enabled);
        }
    }

    // A reference: the skin passed in must outlive the gallery.
    const ui::SkinResources& m_skin;
    const bool m_skinBitmaps;
    ui::SkinnedWindow m_page;
    // Controls of the Focused column, focused one at a time by picture().
    QList<QWidget*> m_focused;
};

class ControlGalleryTest : public ::testing::TestWithParam<int>
{
protected:
    void save(Gallery& gallery, const QString& skinName)
    {
        const QImage picture = gallery.picture();
        EXPECT_EQ(gallery.devicePixelRatio(), GetParam());
        // The grabbed picture is scaled by the screen scale, so at scale 2 it measures 1720 × 940.
        EXPECT_EQ(picture.size(), kPageSize * GetParam());
        // SCREENSHOT_DIR comes from the build as a string literal joined to "/skin".
        const QString folder = QStringLiteral(SCREENSHOT_DIR "/skin");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = u"%1/controls-%2@%3x.png"_s.arg(folder, skinName).arg(GetParam());
        EXPECT_TRUE(picture.save(path)) << path.toStdString();
    }

    // Declared before m_application so the scale is set in the environment before QApplication
    // reads it.
    ScaleScope m_scale{GetParam()};
    int m_argc = 0;
    QApplication m_application{m_argc, nullptr};
    ui::SkinResources m_noSkin{nullptr, nullptr};
};

} // namespace

TEST_P(ControlGalleryTest, EveryControlInEveryStateWithTheStandInSkin)
{
    const ui::SkinResources skin(fake_skin::loadBitmap, nullptr);
    Gallery gallery(skin, m_noSkin);
    save(gallery, u"standin"_s);
}

TEST_P(ControlGalleryTest, EveryControlInEveryStateWithoutTheSkinLibrary)
{
    Gallery gallery(m_noSkin, m_noSkin);
    save(gallery, u"plain"_s);
}

// The library built beside the programs, when it loads; its art decides the look.
TEST_P(ControlGalleryTest, EveryControlInEveryStateWithTheBuiltSkinLibrary)
{
    app::ResourceLibrary library;
    // A return of 0 means the library did not bind; the test is then skipped rather than failed.
    if (library.bind(QStringLiteral(SKIN_LIBRARY_DIR)) == 0)
        GTEST_SKIP() << "the skin library did not load from " SKIN_LIBRARY_DIR;
    const ui::SkinResources skin(library);
    Gallery gallery(skin, m_noSkin, true);
    save(gallery, u"library"_s);
}

// Each test runs at scales 1 and 2, named with a Scale1 or Scale2 suffix.
INSTANTIATE_TEST_SUITE_P(Scales, ControlGalleryTest, ::testing::Values(1, 2),
                         [](const auto& scale) { return "Scale" + std::to_string(scale.param); });
