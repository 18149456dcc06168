#pragma once
// UiDescDownloadOpen: the panel beside a locked character that another of the maker's games
// opens: that game's picture and name, what installing it gives, and that the character opens
// once it is installed. The character carousel fills it (SetDownloadApp) and brings it in.

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/frame/PUiBase.h"

namespace loglark {

class UiDescDownloadOpen : public PUiBase {
public:
    static inline Ref<UiDescDownloadOpen> ins;
    static constexpr const char* kPrefab = "PUI/UiDescDownloadOpen";

    Ref<Image> imgPic;
    std::shared_ptr<Sprite> stZembra;
    std::shared_ptr<Sprite> stPipplo;
    Ref<Text> lbName;
    Ref<Text> m_lbDesc;
    Ref<Text> m_lbOpen;

    // The condition of a download achievement: 1 Pipplo, 2 Zembra; anything else changes
    // nothing.
    void SetDownloadApp(int condition);
    void Update_Language();

    void On_Awake() override;
    void On_Destroy() override;
    void On_BringInBefore() override;
};

}  // namespace loglark
