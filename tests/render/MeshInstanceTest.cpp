// A drawn model's instance as the mesh vertex program reads it: the model matrix's top three
// rows. The matrix comes back whole, and the normal matrix is the inverse transpose whatever the
// scale (the vertex program makes the same from the rows' cofactors).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "host/render/FramePlan.h"

using namespace host;

namespace {

float Off(const glm::mat4 &a, const glm::mat4 &b) {
    float most = 0.0f;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            most = std::max(most, std::abs(a[c][r] - b[c][r]));
        }
    }
    return most;
}

} // namespace

TEST(MeshInstance, KeepsTheModelAndTurnsNormalsByItsInverseTranspose) {
    struct Case {
        const char *name;
        glm::vec3 scale;
        bool mirrored;
    };
    const Case cases[] = {
        {"plain", {1, 1, 1}, false},
        {"squashed", {3.0f, 0.2f, 1.5f}, false},
        {"mirrored", {-2.0f, 1.0f, 0.5f}, true},
        {"flat", {1.0f, 0.0f, 1.0f}, false}, // no volume: normals as the mesh has them
    };
    for (const Case &c : cases) {
        glm::mat4 model = glm::translate(glm::mat4(1.0f), {4.0f, -2.0f, 7.5f});
        model = glm::rotate(model, 0.7f, glm::normalize(glm::vec3(1, 2, 3)));
        model = glm::scale(model, c.scale);
        MeshInstance instance;
        instance.SetModel(model);
        EXPECT_EQ(instance.Model(), model) << c.name;
        EXPECT_EQ(IsMirrored(instance), c.mirrored) << c.name;
        glm::mat3 expected =
            c.scale.y == 0.0f ? glm::mat3(1.0f) : glm::transpose(glm::inverse(glm::mat3(model)));
        EXPECT_LT(Off(glm::mat4(instance.NormalMatrix()), glm::mat4(expected)), 1e-5f) << c.name;
    }
    EXPECT_EQ(MeshInstance{}.Model(), glm::mat4(1.0f)) << "placed nowhere until told";
}
