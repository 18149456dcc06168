#pragma once
// TrunkLook: the log of each map, one unit long along x around the object's origin, of
// WorldMetrics::kTrunkRadius: bark, cut rings and the map's own dressing (moss, ice, stone
// bands, lava cracks ...). Sixty in a row read as one line of logs with a narrow groove at
// each joint; a trunk turns its bark by where it lies, so that neighbours do not repeat.
// Every trunk of a map shares one mesh and one material: the line is a single draw.

namespace engine {
class GameObject;
}

namespace loglark_content {

class TrunkLook {
public:
    TrunkLook() = delete;

    // Adds the trunk of map `conceptId` (1..10) under `root` as a child named "Trunk Body".
    // std::invalid_argument for a concept outside 1..10.
    static void Build(int conceptId, engine::GameObject* root);
    // Makes the map's trunk mesh and texture now (any thread), so that Build only places them.
    static void Prepare(int conceptId);
};

}  // namespace loglark_content
