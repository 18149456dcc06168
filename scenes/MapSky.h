#pragma once
// MapSky: the sky of the map the run is on, following the sun. Each frame it sets the game
// camera's clear colour and the scene's ambient light from the map's sky colours and how high
// the sun stands, and, when the map changes, gives the sun that map's colours.

#include "content/world/SkyLook.h"
#include "game/Common.h"

namespace engine {
class Camera;
class Light;
}  // namespace engine

namespace loglark {

class GameDirectionalLight;

class MapSky : public Component {
public:
    Ref<Camera> cam;
    Ref<Light> sun;
    Ref<GameDirectionalLight> sunClock;

    void Start() override;
    void LateUpdate() override;

private:
    void Take(int mapConcept);
    int mConcept = 0;
    loglark_content::SkyColors mColors{};
};

}  // namespace loglark
