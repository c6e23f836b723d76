#pragma once

namespace platform {
class SettingsStore;
}

namespace app {

// Whether the hardware guide pages are skipped, kept as the user setting "Skip".
class HardwareGuideSkip final
{
public:
    // Reads "Skip"; a non-zero number means skip, a missing value does not.
    explicit HardwareGuideSkip(platform::SettingsStore& settings);

    bool isSet() const { return m_skip; }

    // The welcome page's check box was clicked: remember and store its state.
    void checkBoxClicked(bool checked);

    // Start was pressed with the check box in the given state. Returns whether the guide
    // is skipped this time; from then on (and at the next start) the guide is skipped.
    bool startPressed(bool checkBoxChecked);

private:
    void store(bool skip);

    platform::SettingsStore& m_settings;
    bool m_skip = false;
};

} // namespace app
