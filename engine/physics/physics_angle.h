#pragma once
// Nodes turn in degrees clockwise, the physics world in radians counter-clockwise. Every
// conversion between the two goes through here.
#include <numbers>

namespace engine {

constexpr double physicsAngleFromRotation(double degreesClockwise) {
    return -degreesClockwise * std::numbers::pi / 180.0;
}

constexpr double rotationFromPhysicsAngle(double radiansCounterClockwise) {
    return -radiansCounterClockwise * 180.0 / std::numbers::pi;
}

}  // namespace engine
