#pragma once
// Utilities: the click sound and the outside links of the main screen's buttons, read from
// AppInfo. Addresses go through engine::AddressOpener, which opens only store links and
// https:// pages.

namespace loglark {

class Utilities {
public:
    Utilities() = delete;

    static void ButtonClickSound();
    // The game's store page. The desktop stands in for the phone: it opens the Android
    // store's page (PLAYSTORE_LINK).
    static void RateApp();
    static void OpenFacebookPage();
    static void OpenTwitterPage();
};

}  // namespace loglark
