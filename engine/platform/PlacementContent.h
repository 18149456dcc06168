#pragma once
// PlacementContent: what the second ad network hands back for a placement. Only a
// ShowAdPlacementContent is an ad that can be shown; its finish callback gets the result of
// the showing (finished, skipped or failed) on the network's thread.
//
//   auto content = SecondAdNetwork::GetPlacementContent("video");
//   if (auto ad = std::dynamic_pointer_cast<ShowAdPlacementContent>(content))
//       ad->Show([box](ShowResult r) { box->Post(r); });

#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class ShowResult { Failed, Skipped, Finished };
const char* ShowResultName(ShowResult result);

class PlacementContent {
public:
    explicit PlacementContent(std::string placementId) : mPlacementId(std::move(placementId)) {}
    virtual ~PlacementContent() = default;
    PlacementContent(const PlacementContent&) = delete;
    PlacementContent& operator=(const PlacementContent&) = delete;

    const std::string& placementId() const { return mPlacementId; }
    // The network has an ad ready for the placement.
    bool ready() const;

private:
    std::string mPlacementId;
};

class ShowAdPlacementContent : public PlacementContent {
public:
    using OnFinish = std::function<void(ShowResult)>;
    using PlacementContent::PlacementContent;
    // Main thread. Shows the placement's ad; `onFinish` hears how it went, once.
    void Show(OnFinish onFinish);
};

}  // namespace engine
