// Baking a still layer's models into world-space meshes (no GL): each model's
// vertices placed as the vertex program would place them, one mesh per colour
// and winding, a new one where 16-bit indices would run out.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "host/render/PrimitiveMesh.h"
#include "host/render/StillMerge.h"

using namespace host;

namespace {

struct Model {
    MeshKey key;
    glm::mat4 model;
    glm::vec4 color;
    bool mirrored;
};

// A plan whose one StillMeshes step holds `models`, one batch per run of equal mesh and winding.
FramePlan PlanOf(const std::vector<Model> &models) {
    FramePlan plan;
    DrawStep step;
    step.kind = DrawStep::Kind::StillMeshes;
    for (const Model &m : models) {
        if (plan.batches.empty() || !(plan.batches.back().key == m.key) ||
            plan.batches.back().mirrored != m.mirrored) {
            plan.batches.push_back({m.key, static_cast<uint32_t>(plan.instances.size()), 0, m.mirrored});
        }
        MeshInstance instance;
        instance.model = m.model;
        glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m.model)));
        instance.normal0 = glm::vec4(n[0], 0.0f);
        instance.normal1 = glm::vec4(n[1], 0.0f);
        instance.normal2 = glm::vec4(n[2], 0.0f);
        instance.color = m.color;
        plan.instances.push_back(instance);
        ++plan.batches.back().count;
    }
    step.count = static_cast<uint32_t>(plan.batches.size());
    plan.steps.push_back(step);
    return plan;
}

struct Meshes {
    std::map<MeshKey, MeshData> data;
    MeshDataOf Of() {
        return [this](const MeshKey &key) -> const MeshData & {
            auto it = data.find(key);
            return it != data.end() ? it->second : data.emplace(key, BuildMesh(key)).first->second;
        };
    }
};

const MeshKey CYLINDER{PrimitiveKind::Cylinder, glm::vec4(0.0f), 0};
const MeshKey BOX{PrimitiveKind::Box, glm::vec4(0.0f), 0};
const glm::vec4 GOLD{0.9f, 0.65f, 0.1f, 1.0f}, GREEN{0.25f, 0.75f, 0.2f, 1.0f};

} // namespace

TEST(StillMerge, EachModelsVerticesArePlacedByItsMatricesInTheMeshOfItsColourAndWinding) {
    glm::mat4 a = glm::rotate(glm::translate(glm::mat4(1.0f), {1, 2, 3}), 0.7f, glm::vec3(0, 1, 0));
    glm::mat4 b = glm::scale(glm::translate(glm::mat4(1.0f), {-1, 0, 0}), {0.3f, 0.06f, 0.3f});
    glm::mat4 mirror = glm::scale(glm::mat4(1.0f), {-1, 1, 1});
    FramePlan plan = PlanOf({{CYLINDER, a, GOLD, false},
                             {CYLINDER, b, GOLD, false},
                             {BOX, b, GREEN, false},
                             {BOX, mirror, GOLD, true},
                             {BOX, a, GOLD, false}});
    Meshes meshes;
    MergedMeshes out;
    MergeStillMeshes(plan, plan.steps[0], meshes.Of(), out);
    const MeshData &cyl = meshes.data.at(CYLINDER), &box = meshes.data.at(BOX);
    ASSERT_EQ(out.chunks.size(), 3u) << "gold, green, gold turned over";
    EXPECT_EQ(out.chunks[0].instance.color, GOLD);
    EXPECT_FALSE(out.chunks[0].mirrored);
    EXPECT_EQ(out.chunks[1].instance.color, GREEN);
    EXPECT_TRUE(out.chunks[2].mirrored);
    EXPECT_EQ(out.chunks[0].instance.model, glm::mat4(1.0f)) << "placed nowhere: the vertices are";
    EXPECT_EQ(out.chunks[0].vertexCount, 2 * cyl.vertices.size() + box.vertices.size());
    EXPECT_EQ(out.chunks[0].indexCount, 2 * cyl.indices.size() + box.indices.size());
    EXPECT_EQ(out.vertices.size(), 2 * cyl.vertices.size() + 3 * box.vertices.size());
    // The first gold model's first vertex, and the second's (its indices follow on from the first's).
    const MergedChunk &gold = out.chunks[0];
    glm::vec3 p = glm::vec3(a * glm::vec4(cyl.vertices[0].position, 1.0f));
    EXPECT_LT(glm::length(out.vertices[gold.firstVertex].position - p), 1e-6f);
    glm::vec3 q = glm::vec3(b * glm::vec4(cyl.vertices[0].position, 1.0f));
    EXPECT_LT(glm::length(out.vertices[gold.firstVertex + cyl.vertices.size()].position - q), 1e-6f);
    EXPECT_EQ(out.indices[gold.firstIndex + cyl.indices.size()], cyl.indices[0] + cyl.vertices.size());
    // Normals turned with the model (and left for the vertex program to normalise).
    glm::vec3 n = glm::mat3(a) * cyl.vertices[0].normal;
    EXPECT_LT(glm::length(out.vertices[gold.firstVertex].normal - n), 1e-5f);
    // The third gold model (after the green and the turned one) lies in the same mesh, after the first two.
    glm::vec3 r = glm::vec3(a * glm::vec4(box.vertices[0].position, 1.0f));
    EXPECT_LT(glm::length(out.vertices[gold.firstVertex + 2 * cyl.vertices.size()].position - r), 1e-6f);
    // Chunks lie one after another in both lists.
    EXPECT_EQ(out.chunks[1].firstVertex, gold.vertexCount);
    EXPECT_EQ(out.chunks[1].firstIndex, gold.indexCount);
}

TEST(StillMerge, AMeshIsClosedBeforeItsIndicesWouldPassSixteenBits) {
    Meshes meshes;
    size_t per = meshes.Of()(CYLINDER).vertices.size();
    size_t models = 65536 / per + 5;
    std::vector<Model> many(models, {CYLINDER, glm::mat4(1.0f), GOLD, false});
    FramePlan plan = PlanOf(many);
    MergedMeshes out;
    MergeStillMeshes(plan, plan.steps[0], meshes.Of(), out);
    ASSERT_EQ(out.chunks.size(), 2u);
    EXPECT_EQ(out.chunks[0].vertexCount, 65536 / per * per);
    EXPECT_EQ(out.chunks[1].vertexCount, 5 * per);
    EXPECT_EQ(out.chunks[1].instance.color, GOLD);
    uint16_t highest = 0;
    for (uint32_t i = 0; i < out.chunks[0].indexCount; ++i) {
        highest = std::max(highest, out.indices[i]);
    }
    EXPECT_EQ(highest, out.chunks[0].vertexCount - 1);
    // Merged again into the same lists, the same result (the lists are emptied first).
    MergeStillMeshes(plan, plan.steps[0], meshes.Of(), out);
    EXPECT_EQ(out.chunks.size(), 2u);
    EXPECT_EQ(out.vertices.size(), models * per);
}
