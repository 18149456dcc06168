/*
 * Checks particle emission, lifetimes, play states, motion, spawn shapes and random ranges by
 * counting and inspecting live particles. Tests about timing step whole frames of 1/60 s through
 * the fixture, so expected counts follow from rate times frames; tests about a single particle's
 * values call Emit and Simulate directly. A system made by the helper starts by itself on its
 * first stepped frame unless playOnAwake is switched off before that. Time scale and the random
 * generator are shared by the systems, so tests that touch them set them explicitly.
 */
#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

class ParticleSystemTest : public loglark_test::RenderTest {
protected:
    // A system that lives long enough to count: no shape spread needed.
    ParticleSystem* MakeSystem(float rate = 10.0f, float lifetime = 100.0f) {
        // Adding the component does not start it yet, which lets a test still change main,
        // emission or shape before the first frame.
        auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
        // With the default of 100 s no particle dies during a counting test, so the live count
        // equals the number emitted.
        ps->main.startLifetime = lifetime;
        // Long enough that a test which leaves it alone never reaches the end of a cycle.
        ps->main.duration = 1000.0f;
        ps->emission.rateOverTime = rate;
        return ps;
    }
};

TEST_F(ParticleSystemTest, RateEmitsThatManyASecondAndPlayOnAwakeStartsIt) {
    struct Case {
        float rate;
        float seconds;
        int expected;
    };
    // At 10 a second, 30 frames owe 5 particles. The case of 1 a second for 0.95 s owes less than
    // one after 57 frames, and a fraction must not be rounded up to a particle.
    for (const Case& c : {Case{10, 1, 10}, Case{10, 0.5f, 5}, Case{30, 2, 60}, Case{1, 0.95f, 0}, Case{0, 3, 0}}) {
        ParticleSystem* ps = MakeSystem(c.rate);
        // Rounded rather than truncated, so a product that lands just under a whole number does
        // not lose a frame.
        StepFrames(static_cast<int>(std::lround(c.seconds * 60)));
        EXPECT_TRUE(ps->isPlaying());
        EXPECT_EQ(ps->particleCount(), c.expected) << c.rate << "/s for " << c.seconds << " s";
        DestroyImmediate(ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, PlayOnAwakeOffWaitsForPlay) {
    ParticleSystem* ps = MakeSystem();
    ps->main.playOnAwake = false;
    StepFrames(60);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    // The second spent waiting is not caught up: the count afterwards is 10, not 20.
    ps->Play();
    StepFrames(60);
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimeForTheirCycles) {
    ParticleSystem* ps = MakeSystem(0);
    ps->main.playOnAwake = false;
    ps->main.duration = 1.0f;
    ps->main.looping = true;
    // The values are time, count, cycles and interval. The second burst fires 5 particles at 0.5,
    // 0.6 and 0.7 s, adding 15 to the first burst's 30. The rate is zero, so nothing else adds to
    // the count.
    ps->emission.bursts = {ParticleBurst{0.0f, 30, 1, 0.01f}, ParticleBurst{0.5f, 5, 3, 0.1f}};
    ps->Play();
    StepFrame();
    EXPECT_EQ(ps->particleCount(), 30) << "a burst at 0 fires on the first step";
    StepFrames(28);  // to 0.48 s
    EXPECT_EQ(ps->particleCount(), 30);
    StepFrames(20);  // past 0.5, 0.6 and 0.7 s
    EXPECT_EQ(ps->particleCount(), 45);
    StepFrames(9);  // to 0.97 s
    EXPECT_EQ(ps->particleCount(), 45);
    StepFrames(3);  // into the next cycle, which fires the first burst again
    // The first cycle's 45 particles are still alive, and the repeated burst adds 30.
    EXPECT_EQ(ps->particleCount(), 75);
}

TEST_F(ParticleSystemTest, ABurstFiresEvenWhenALongFrameJumpsPastIt) {
    ParticleSystem* ps = MakeSystem(0);
    ps->main.duration = 1.0f;
    ps->main.looping = false;
    ps->emission.bursts = {ParticleBurst{0.2f, 12, 1, 0.01f}};
    // This tiny step leaves the clock short of 0.2 s, and the next one ends near 0.9 s. The burst
    // fires only if the system looks at the whole span it crossed, not just at where the step
    // ended.
    ps->Simulate(0.0001f);
    ps->Simulate(0.9f);
    EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLife) {
    ParticleSystem* ps = MakeSystem(0, 0.5f);
    ps->main.playOnAwake = false;
    // Emit works without Play, and the particles still age with the frames although the system was
    // never started.
    ps->Emit(20);
    EXPECT_EQ(ps->particleCount(), 20);
    EXPECT_NEAR(ps->particles()[0].remainingLifetime, 0.5f, 1e-6f);
    // 29 frames are 0.483 s, just inside the 0.5 s life.
    StepFrames(29);
    EXPECT_EQ(ps->particleCount(), 20);
    EXPECT_NEAR(ps->particles()[0].normalizedAge(), 29.0f / 30.0f, 1e-3f);
    // Two frames at once, to 0.517 s: frame 30 falls exactly on the end of life, where rounding
    // could decide either way.
    StepFrames(2);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StopLetsTheLiveParticlesRunOutThenTheSystemStops) {
    ParticleSystem* ps = MakeSystem(60, 0.5f);
    StepFrames(30);
    const int alive = ps->particleCount();
    // One particle a frame with a life of 30 frames gives about 30 alive; the loose bound leaves
    // room for edge frames.
    EXPECT_GT(alive, 20);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "live particles keep it playing";
    // With emission off, ten frames remove roughly the ten oldest and leave the rest flying.
    StepFrames(10);
    EXPECT_LT(ps->particleCount(), alive);
    EXPECT_GT(ps->particleCount(), 0);
    // 40 frames after Stop even the youngest particle is past its 30 frames, and the empty system
    // changes from playing to stopped.
    StepFrames(30);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());

    // Play starts a new cycle.
    ps->Play();
    StepFrames(30);
    EXPECT_GT(ps->particleCount(), 20);
    // The first argument includes child systems. Clearing skips the run-out phase, so the system
    // is stopped at once, without another frame.
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, ANonLoopingSystemEndsAfterItsDuration) {
    ParticleSystem* ps = MakeSystem(10, 0.25f);
    ps->main.duration = 1.0f;
    ps->main.looping = false;
    // One frame past the 1 s duration, so emission has ended while the last particles are still
    // within their 0.25 s.
    StepFrames(61);
    EXPECT_FALSE(ps->isEmitting());
    // 20 frames are 0.33 s, longer than the life of the last particle emitted.
    StepFrames(20);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PauseFreezesAndPlayResumes) {
    ParticleSystem* ps = MakeSystem(10, 100);
    StepFrames(30);
    // Fatal because the first particle is read next.
    ASSERT_EQ(ps->particleCount(), 5);
    const Vector3 where = ps->particles()[0].position;
    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    // The paused second must not be owed later: after 30 more frames the total is 5 + 5 = 10,
    // where counting the pause would give 20.
    StepFrames(60);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_EQ(ps->particles()[0].position, where);
    ps->Play();
    StepFrames(30);
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleSystemTest, CapacityCapsTheParticlesAndClearEmptiesIt) {
    ParticleSystem* ps = MakeSystem(1000, 100);
    ps->main.maxParticles = 50;
    // Half a second at 1000 a second asks for 500 particles. The surplus is dropped, and the
    // direct Emit below meets the same limit.
    StepFrames(30);
    EXPECT_EQ(ps->particleCount(), 50);
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 50);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isEmitting()) << "Clear keeps it playing";
    // Changed while the system plays: emission goes on, but no particle fits.
    ps->main.maxParticles = 0;
    StepFrames(5);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, ChildrenFollowPlayAndStopUnlessToldOtherwise) {
    ParticleSystem* parent = MakeSystem(60, 100);
    parent->main.playOnAwake = false;
    ParticleSystem* child = MakeSystem(60, 100);
    child->main.playOnAwake = false;
    // The child is found through the transform hierarchy, so it must be attached before Play for
    // the call to reach it.
    child->transform()->SetParent(parent->transform());
    parent->Play();
    StepFrames(10);
    EXPECT_TRUE(child->isEmitting());
    // Passing false stops the parent alone.
    parent->Stop(false);
    EXPECT_TRUE(child->isEmitting());
    // The parent is no longer emitting at this point, yet Stop must still go on to the child.
    parent->Stop();
    EXPECT_FALSE(child->isEmitting());
    parent->Clear();
    EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(ParticleSystemTest, HidingTheObjectStopsAndClearsAndShowingPlaysOnAwakeAgain) {
    ParticleSystem* ps = MakeSystem(60, 100);
    StepFrames(10);
    ASSERT_GT(ps->particleCount(), 0);
    // Takes effect at once: particles, state and the list of active systems are checked before
    // another frame runs.
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_TRUE(ParticleSystem::all().empty());
    // playOnAwake applies each time the object is shown, not just the first time.
    ps->gameObject()->SetActive(true);
    StepFrames(10);
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, UnscaledSystemsRunWhileTheGameIsPaused) {
    ParticleSystem* scaled = MakeSystem(10);
    ParticleSystem* unscaled = MakeSystem(10);
    unscaled->main.useUnscaledTime = true;
    Time::SetTimeScale(0);
    StepFrames(60);
    EXPECT_EQ(scaled->particleCount(), 0);
    EXPECT_EQ(unscaled->particleCount(), 10);
    // From here both run. The scaled system starts from nothing and reaches 10, while the other
    // adds 10 to what it emitted during the pause.
    Time::SetTimeScale(1);
    StepFrames(60);
    EXPECT_EQ(scaled->particleCount(), 10);
    EXPECT_EQ(unscaled->particleCount(), 20);
}

TEST_F(ParticleSystemTest, MotionGravityAndLifetimeModules) {
    ParticleSystem* ps = MakeSystem(0, 1.0f);
    ps->shape.enabled = false;  // from the origin, straight along +Z
    ps->main.startSpeed = 2.0f;
    ps->main.gravityModifier = 1.0f;
    ps->main.startSize = 2.0f;
    ps->main.startColor = Color(1, 0, 0, 1);
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.end = Color(1, 1, 1, 0);
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.start = 1.0f;
    ps->sizeOverLifetime.end = 0.0f;
    ps->transform()->SetPosition({5, 0, 0});
    ps->Emit(1);
    // 30 steps are 0.5 s, half the particle's 1 s life. That gives z = 2 * 0.5 = 1, a size of 2 *
    // 0.5 = 1 and an alpha of 1 * 0.5.
    for (int i = 0; i < 30; ++i) ps->Simulate(1.0f / 60.0f);
    const Particle& p = ps->particles()[0];
    // Positions are kept in simulation space. The w of 1 makes the matrix apply the system's
    // translation, which supplies the 5 in x.
    const Vector3 world = Vector3(ps->simulationToWorld() * Vector4(p.position, 1.0f));
    EXPECT_NEAR(world.x, 5.0f, 1e-4f);
    EXPECT_NEAR(world.z, 1.0f, 1e-3f);
    // Semi-implicit steps: a little more than the exact half g t².
    EXPECT_NEAR(world.y, -0.5f * 9.81f * 0.25f, 0.06f);
    EXPECT_NEAR(p.size, 1.0f, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.g, 0.0f, 1e-6f) << "the gradient multiplies the start colour";
    EXPECT_TRUE(ps->bounds().Contains(world));
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindWhenTheSystemMoves) {
    ParticleSystem* local = MakeSystem(0, 10);
    ParticleSystem* world = MakeSystem(0, 10);
    world->main.simulationSpace = ParticleSystemSimulationSpace::World;
    for (ParticleSystem* ps : {local, world}) {
        ps->shape.enabled = false;
        // With no speed of its own, a particle can change x only by following the system.
        ps->main.startSpeed = 0.0f;
        ps->Emit(1);
        // Moved after the emission and before the step, so the step would reveal a world-space
        // particle being dragged along.
        ps->transform()->SetPosition({10, 0, 0});
        ps->Simulate(0.1f);
    }
    auto worldPos = [](ParticleSystem* ps) {
        // The same conversion serves both spaces; for a world-space system it must leave the
        // position where the particle was emitted.
        return Vector3(ps->simulationToWorld() * Vector4(ps->particles()[0].position, 1.0f));
    };
    EXPECT_NEAR(worldPos(local).x, 10.0f, 1e-5f);
    EXPECT_NEAR(worldPos(world).x, 0.0f, 1e-5f);
}

TEST_F(ParticleSystemTest, ShapesPlaceParticlesWhereTheySay) {
    struct Case {
        ParticleSystemShapeType type;
        float thickness;
    };
    // A thickness of 1 fills the shape and 0 keeps the spawn points on its outer edge or surface.
    // The settings below are applied to each shape, though each reads just the ones it needs.
    for (const Case& c : {Case{ParticleSystemShapeType::Cone, 1}, Case{ParticleSystemShapeType::Cone, 0},
                          Case{ParticleSystemShapeType::Sphere, 1}, Case{ParticleSystemShapeType::Sphere, 0},
                          Case{ParticleSystemShapeType::Hemisphere, 1}, Case{ParticleSystemShapeType::Box, 1}}) {
        ParticleSystem* ps = MakeSystem(0, 10);
        ps->shape.shapeType = c.type;
        ps->shape.radius = 2.0f;
        ps->shape.angle = 30.0f;
        ps->shape.radiusThickness = c.thickness;
        ps->shape.boxSize = {2, 4, 6};
        ps->main.startSpeed = 1.0f;
        ps->Emit(200);
        // Nothing is simulated after Emit, so these are the spawn positions and start velocities.
        // The start speed of 1 keeps normalize away from a zero vector.
        for (const Particle& p : ps->particles()) {
            const Vector3 d = glm::normalize(p.velocity);
            switch (c.type) {
                case ParticleSystemShapeType::Cone:
                    EXPECT_NEAR(p.position.z, 0.0f, 1e-5f);
                    EXPECT_LE(glm::length(p.position), 2.0f + 1e-4f);
                    if (c.thickness == 0) {
                        EXPECT_NEAR(glm::length(p.position), 2.0f, 1e-4f);
                    }
                    // d is a unit vector, so its z is the cosine of its angle to the +Z axis; at
                    // most 30 degrees means at least 0.866.
                    EXPECT_GE(d.z, std::cos(30.0f * Mathf::Deg2Rad) - 1e-4f) << "within the cone's angle";
                    break;
                case ParticleSystemShapeType::Sphere:
                case ParticleSystemShapeType::Hemisphere:
                    EXPECT_LE(glm::length(p.position), 2.0f + 1e-4f);
                    if (c.thickness == 0) {
                        EXPECT_NEAR(glm::length(p.position), 2.0f, 1e-4f);
                    }
                    if (c.type == ParticleSystemShapeType::Hemisphere) {
                        EXPECT_GE(d.z, 0.0f);
                    }
                    // The small negative margin is for points close to the centre, where the
                    // product is near zero and rounding can turn its sign.
                    EXPECT_GT(glm::dot(d, p.position), -1e-4f) << "flying outwards";
                    break;
                case ParticleSystemShapeType::Box:
                    // The box is centred, so each coordinate stays within half of the size (2, 4,
                    // 6).
                    EXPECT_LE(std::fabs(p.position.x), 1.0f);
                    EXPECT_LE(std::fabs(p.position.y), 2.0f);
                    EXPECT_LE(std::fabs(p.position.z), 3.0f);
                    EXPECT_EQ(d, Vector3(0, 0, 1));
                    break;
            }
        }
        DestroyImmediate(ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    auto run = [this] {
        // Reseeded before the system is made, so draws made during its creation would be repeated
        // too.
        Random::InitState(99);
        ParticleSystem* ps = MakeSystem(30, 2);
        ps->main.startSpeed = MinMaxFloat(1, 5);
        ps->main.startSize = MinMaxFloat(0.5f, 1.5f);
        ps->shape.shapeType = ParticleSystemShapeType::Sphere;
        // 40 frames at 30 a second give 20 particles, none of them near the 2 s life.
        StepFrames(40);
        std::vector<Vector3> out;
        for (const Particle& p : ps->particles()) out.push_back(p.position);
        // Destroyed before the next run; a leftover system would draw from the same generator and
        // shift the second sequence.
        DestroyImmediate(ps->gameObject());
        return out;
    };
    const auto a = run();
    const auto b = run();
    // Two empty runs would compare equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}

TEST_F(ParticleSystemTest, RangesDrawWithinTheirEnds) {
    ParticleSystem* ps = MakeSystem(0, 10);
    ps->main.startSize = MinMaxFloat(0.5f, 1.5f);
    ps->main.startLifetime = MinMaxFloat(2.0f, 3.0f);
    ps->main.startColor = MinMaxColor(Color(1, 0, 0, 1), Color(0, 0, 1, 1));
    ps->Emit(100);
    // Both starting values lie outside the size range of 0.5 to 1.5, so the first particle
    // replaces them.
    float lo = 10, hi = 0;
    for (const Particle& p : ps->particles()) {
        lo = std::min(lo, p.startSize);
        hi = std::max(hi, p.startSize);
        EXPECT_GE(p.startLifetime, 2.0f);
        EXPECT_LE(p.startLifetime, 3.0f);
        // One draw blends the whole colour: at 0.25 between the ends, red is 0.75 and blue 0.25.
        // Separate draws per channel would break the sum of 1.
        EXPECT_NEAR(p.startColor.r + p.startColor.b, 1.0f, 1e-5f);
    }
    EXPECT_GE(lo, 0.5f);
    EXPECT_LE(hi, 1.5f);
    EXPECT_GT(hi - lo, 0.5f) << "the draws spread over the range";
}

}  // namespace
