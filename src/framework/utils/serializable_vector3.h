/*
 * Holds three floats that JSON_FIELDS maps to JSON, and converts them to glm vectors for use in
 * calculations.
 */
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "framework/utils/json_fields.h"

namespace Tovrin::Framework {

/// A vector as it is written in configuration files.
struct SerializableVector3 {
    // Starts at zero, so a component missing from the JSON reads as 0.
    float x = 0;
    float y = 0;
    float z = 0;
    JSON_FIELDS(x, y, z)

    glm::vec3 ToVec3() const { return {x, y, z}; }

    static std::vector<glm::vec3> TransToVec3(const std::vector<SerializableVector3>& array) {
        std::vector<glm::vec3> vectors;
        for (const auto& element : array) vectors.push_back(element.ToVec3());
        return vectors;
    }

    SerializableVector3 operator+(const SerializableVector3& other) const {
        return {x + other.x, y + other.y, z + other.z};
    }
};

}  // namespace Tovrin::Framework
