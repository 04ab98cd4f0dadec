/*
 * Replays one host::FramePlan from static GL buffers. Prepare copies the plan, builds the three
 * programs and turns batches, shadow blobs, quads and the still layer into buffers; Draw then
 * walks the copied passes and steps and hands each step to the helper for its kind. Steps address
 * the buffers directly, because blobs and quads are stored in plan order at six indices apiece.
 * The helpers share GL state: they expect blending on and depth writes on, and put both back
 * before they return. Set the still mode before Prepare, since Draw only uses what Prepare made.
 */
#pragma once
// LimitFrame: what this machine can draw for one frame plan, as the yardstick
// of the real renderer. The plan's geometry (every mesh instance with its real
// mesh, every shadow blob, every UI quad, the same passes, clears, culling and
// blending) is uploaded once and drawn straight to the window with the
// cheapest shaders: flat colour everywhere, or with `textured` one texture
// read per UI pixel. No frame build, no uploads, no own frame buffer; handed to
// a software renderer's raster threads in the renderer's parts (GlFlushBudget). Meshes
// are drawn instanced per batch; blobs and quads as plain indexed vertices; a
// still layer as the renderer drew it: from its picture, one quad over its
// rect reading one texel per pixel and writing depth (SetStillPicture), or
// baked into world-space meshes (one instance per baked mesh, StillMerge).
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <vector>

#include "host/gl/GlFlushBudget.h"
#include "host/gl/GlProgram.h"
#include "host/gl/GlRenderer.h"
#include "host/gl/GlStillMeshes.h"
#include "host/render/FramePlan.h"
#include "host/render/PrimitiveMesh.h"
#include "host/render/StillMerge.h"

namespace bench {

class LimitFrame {
public:
    LimitFrame() = default;
    // The object holds raw GL names, so a copy would let two objects delete the same buffers in
    // Release.
    LimitFrame(const LimitFrame &) = delete;
    LimitFrame &operator=(const LimitFrame &) = delete;
    // Call Release while the context is current; the destructor frees nothing.
    ~LimitFrame() = default;

    // Whether the plan's still layer is drawn as a picture (the renderer drew it so) or baked.
    void SetStillPicture(bool picture) { m_stillPicture = picture; }
    // Needs the renderer's context current; false when a shader does not build.
    bool Prepare(const host::FramePlan &plan, bool es) {
        // Lets Prepare run again for another plan: the new names would otherwise overwrite the old
        // ones and leak them, and an old picture quad would still be chosen by DrawStill.
        Release();
        // Kept by value, so that the ranges Draw reads stay in step with the uploaded buffers
        // whatever the caller does with its own plan.
        m_plan = plan;
        // The programs come before the buffers, so a failed build returns with no buffer or
        // texture to free.
        if (!m_mesh.Build("limit-mesh", MESH_VS, FLAT_FS, es) ||
            !m_flat.Build("limit-quad", QUAD_VS, FLAT_FS, es) ||
            !m_textured.Build("limit-textured", QUAD_VS, TEXTURED_FS, es)) {
            return false;
        }
        PrepareMeshes();
        PrepareBlobs();
        PrepareQuads();
        PrepareStill();
        PrepareTexture();
        m_flushes.SetEnabled(host::gl::GlFlushBudget::PaysHere()); // handed on as the renderer does
        return true;
    }

    // Draws the plan to the window's frame buffer (then the caller swaps); with `filter` only the
    // steps it keeps, as the renderer does with the same filter.
    void Draw(bool textured, const host::GlRenderer::StepFilter *filter = nullptr) {
        const host::FramePlan &plan = m_plan;
        m_flushes.BeginFrame();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, plan.pixelWidth, plan.pixelHeight);
        // A depth clear obeys the depth mask, so writes must be on before glClear or the old depth
        // would survive.
        glDepthMask(GL_TRUE);
        glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (const host::CameraPass &pass : plan.passes) {
            // A colour clear also resets depth. A depth clear keeps the picture so far and lets
            // this pass draw over it. With another mode the pass continues on both the colour and
            // the depth of the passes before it.
            if (pass.clear == host::ClearMode::Color) {
                glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            } else if (pass.clear == host::ClearMode::Depth) {
                glClear(GL_DEPTH_BUFFER_BIT);
            }
            glm::mat4 vp = pass.projection * pass.view;
            // The steps of a pass are a half-open range: firstStep 4 with stepCount 3 draws steps
            // 4, 5 and 6.
            for (uint32_t s = pass.firstStep; s < pass.firstStep + pass.stepCount; ++s) {
                const host::DrawStep &step = plan.steps[s];
                // A null pointer and an empty filter both mean that no step is skipped. The filter
                // also decides about ClearDepth steps, so dropping one changes what later steps
                // are tested against.
                if (filter && *filter && !(*filter)(plan, pass, step)) {
                    continue;
                }
                switch (step.kind) {
                case host::DrawStep::Kind::Meshes:
                    DrawMeshes(vp, step);
                    break;
                case host::DrawStep::Kind::StillMeshes:
                    DrawStill(vp);
                    break;
                case host::DrawStep::Kind::Shadows:
                    DrawBlobs(vp, step);
                    break;
                case host::DrawStep::Kind::Quads:
                    DrawQuads(vp, step, textured);
                    break;
                case host::DrawStep::Kind::ClearDepth:
                    // Works only while depth writes are on, which is why DrawBlobs and DrawQuads
                    // turn the mask back on when they finish.
                    glClear(GL_DEPTH_BUFFER_BIT);
                    break;
                }
            }
        }
        // Hands the context back in a fixed state: the last batch may have left either winding,
        // and the blend function depends on which step came last. Unbinding the vertex array keeps
        // later element buffer bindings out of ours.
        glBindVertexArray(0);
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        glEnable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        m_flushes.Flush();
    }

    // Frees the buffers, vertex arrays and texture and zeroes their names, so a second call
    // returns early and Prepare can start afresh. The three programs are not touched here.
    void Release() {
        // A successful Prepare makes the quad array even for a plan without quads, so a zero name
        // together with no meshes means there is nothing to free.
        if (m_quadVao == 0 && m_meshes.empty()) {
            return; // nothing made (and maybe no context to free it in)
        }
        for (auto &[key, mesh] : m_meshes) {
            glDeleteVertexArrays(1, &mesh.vao);
            glDeleteBuffers(1, &mesh.vbo);
            glDeleteBuffers(1, &mesh.ibo);
        }
        m_meshes.clear();
        GLuint buffers[] = {m_instances, m_blobs,      m_blobIbo,   m_quadVbo,
                            m_quadIbo,   m_pictureVbo, m_pictureIbo};
        // GL ignores zero names, so the picture's buffers can be listed even when the still layer
        // was baked or absent. The counts 7 and 3 must follow the arrays when an entry is added.
        glDeleteBuffers(7, buffers);
        GLuint arrays[] = {m_blobVao, m_quadVao, m_pictureVao};
        glDeleteVertexArrays(3, arrays);
        m_baked.reset();
        glDeleteTextures(1, &m_texture);
        m_instances = m_blobs = m_blobIbo = m_quadVbo = m_quadIbo = m_blobVao = m_quadVao = m_texture = 0;
        m_pictureVao = m_pictureVbo = m_pictureIbo = 0;
    }

private:
    // The GL objects of one distinct mesh key, shared by the batches that use that key. The
    // indices are 16 bits wide, which the draw call in DrawMeshes must match.
    struct Mesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    // MakeQuadArray derives its attribute offsets from this order of members, with no padding
    // between them: 3, 2 and 4 floats. A change here needs the same change in its sizes table and
    // in QUAD_VS.
    struct QuadVertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };

    // The instance matrix arrives as four column vectors in locations 2 to 5 and the colour in
    // location 9; PrepareMeshes enables these numbers and DrawMeshes points them at the instance
    // buffer.
    static constexpr const char *MESH_VS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
layout(location = 9) in vec4 iColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = iColor;
    gl_Position = uViewProj * (mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0));
}
)";
    // Takes positions that are already placed, so there is no model matrix. Blobs and quads pass
    // the camera's matrix, the still picture an identity.
    static constexpr const char *QUAD_VS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";
    // Serves both vertex shaders, since it reads only vColor; the vUV that QUAD_VS also writes is
    // simply not used.
    static constexpr const char *FLAT_FS = R"(
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";
    static constexpr const char *TEXTURED_FS = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUV) * vColor; }
)";

    // Uploads the instances of the whole plan into one buffer and makes one vertex array per
    // distinct mesh. The instance attributes are only enabled here; their pointers depend on the
    // batch's first instance and are set in DrawMeshes.
    void PrepareMeshes() {
        glGenBuffers(1, &m_instances);
        glBindBuffer(GL_ARRAY_BUFFER, m_instances);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(m_plan.instances.size() * sizeof(host::MeshInstance)),
                     m_plan.instances.data(), GL_STATIC_DRAW);
        for (const host::MeshBatch &batch : m_plan.batches) {
            // Several batches may name the same mesh, for example a mirrored and an unmirrored
            // one; the geometry is built and uploaded once.
            if (m_meshes.count(batch.key)) {
                continue;
            }
            host::MeshData data = host::BuildMesh(batch.key);
            Mesh mesh;
            mesh.indexCount = static_cast<GLsizei>(data.indices.size());
            glGenVertexArrays(1, &mesh.vao);
            glBindVertexArray(mesh.vao);
            glGenBuffers(1, &mesh.vbo);
            glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(data.vertices.size() * sizeof(host::MeshVertex)),
                         data.vertices.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            // Only the position is read, at offset 0 of MeshVertex; the stride steps over the rest
            // of the vertex.
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(host::MeshVertex), nullptr);
            glGenBuffers(1, &mesh.ibo);
            // The element buffer binding is stored in the bound vertex array, so this has to
            // happen between binding mesh.vao and unbinding it.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)), data.indices.data(),
                         GL_STATIC_DRAW);
            // A divisor of 1 advances these attributes once per instance instead of once per
            // vertex.
            for (int i : {2, 3, 4, 5, 9}) {
                glEnableVertexAttribArray(i);
                glVertexAttribDivisor(i, 1);
            }
            glBindVertexArray(0);
            m_meshes.emplace(batch.key, mesh);
        }
    }

    // Blobs as plain quads (black, their alpha) with the flat quad program: no instancing.
    void PrepareBlobs() {
        std::vector<QuadVertex> vertices;
        std::vector<uint32_t> indices;
        for (const host::ShadowBlob &s : m_plan.shadows) {
            auto b = static_cast<uint32_t>(vertices.size());
            // Bit 0 of the corner number is x and bit 1 is the second axis, giving (0,0), (1,0),
            // (0,1), (1,1). The blob is a unit square centred on its origin in the model's XZ
            // plane, so corner 1 starts at (0.5, 0, -0.5) before the model matrix.
            for (int corner = 0; corner < 4; ++corner) {
                float cx = static_cast<float>(corner & 1), cy = static_cast<float>(corner >> 1);
                glm::vec4 at = s.model * glm::vec4(cx - 0.5f, 0.0f, cy - 0.5f, 1.0f);
                vertices.push_back({glm::vec3(at), {cx, cy}, {0.0f, 0.0f, 0.0f, s.alpha}});
            }
            // Two triangles that share the diagonal from corner 0 to corner 3. The second blob has
            // b = 4 and gets 4, 5, 7 and 4, 7, 6.
            indices.insert(indices.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
        }
        MakeQuadArray(vertices, indices, m_blobVao, m_blobs, m_blobIbo);
    }

    // Expands each quad into four coloured vertices in plan order, with the corner numbering and
    // index pattern of the blobs.
    void PrepareQuads() {
        std::vector<QuadVertex> vertices;
        std::vector<uint32_t> indices;
        for (const host::UiQuad &q : m_plan.quads) {
            auto b = static_cast<uint32_t>(vertices.size());
            for (int corner = 0; corner < 4; ++corner) {
                float cx = static_cast<float>(corner & 1), cy = static_cast<float>(corner >> 1);
                // The two axes span the quad from its origin, and uv holds two opposite corners,
                // so corner 1 reads (z, y) and corner 2 reads (x, w). The colour is multiplied by
                // its alpha to suit the blend function in DrawQuads: white at alpha 0.5 becomes
                // 0.5 in all four channels.
                vertices.push_back({q.origin + q.axisX * cx + q.axisY * cy,
                                    {cx ? q.uv.z : q.uv.x, cy ? q.uv.w : q.uv.y},
                                    glm::vec4(glm::vec3(q.color) * q.color.a, q.color.a)});
            }
            indices.insert(indices.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
        }
        MakeQuadArray(vertices, indices, m_quadVao, m_quadVbo, m_quadIbo);
    }

    // Makes either the picture quad or the baked meshes, by the mode set at this moment; changing
    // the mode later has no effect until the next Prepare.
    void PrepareStill() {
        const host::DrawStep *still = m_plan.StillStep();
        // Without a still layer neither form is made, and DrawStill then draws nothing.
        if (m_plan.still.key == 0 || !still) {
            return;
        }
        if (m_stillPicture) {
            glm::vec2 window(m_plan.pixelWidth, m_plan.pixelHeight);
            const glm::ivec4 &rect = m_plan.still.rect;
            std::vector<QuadVertex> vertices;
            for (int corner = 0; corner < 4; ++corner) {
                // The rect holds two opposite corners in pixels, not a size. In a window 1000
                // pixels wide, x = 250 gives the texture coordinate 0.25 and the clip position
                // 0.25 * 2 - 1 = -0.5.
                glm::vec2 at((corner & 1) ? rect.z : rect.x, (corner >> 1) ? rect.w : rect.y);
                vertices.push_back(
                    {glm::vec3(at / window * 2.0f - 1.0f, 0.0f), at / window, glm::vec4(1.0f)});
            }
            MakeQuadArray(vertices, {0, 1, 3, 0, 3, 2}, m_pictureVao, m_pictureVbo, m_pictureIbo);
            return;
        }
        // Builds each mesh once however many still instances use it. References into a std::map
        // stay valid as entries are added, so those already returned to Bake survive later
        // lookups.
        std::map<host::MeshKey, host::MeshData> data;
        m_baked = std::make_unique<host::gl::GlStillMeshes>();
        m_baked->Bake(m_plan, *still, [&data](const host::MeshKey &key) -> const host::MeshData & {
            auto it = data.find(key);
            return it != data.end() ? it->second : data.emplace(key, host::BuildMesh(key)).first->second;
        });
    }

    void DrawStill(const glm::mat4 &vp) {
        // The picture's name doubles as the mode switch: it is nonzero only when PrepareStill made
        // the quad.
        if (m_pictureVao) {
            m_textured.Use();
            // The picture's corners are already in clip space, so the camera matrix must not move
            // them.
            glm::mat4 identity(1.0f);
            glUniformMatrix4fv(m_textured.Uniform("uViewProj"), 1, GL_FALSE, &identity[0][0]);
            glDisable(GL_BLEND);
            // Needed even though the picture is a flat quad: GL writes no depth while the depth
            // test is disabled, whatever the mask says.
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_TRUE);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, m_texture);
            glBindVertexArray(m_pictureVao);
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
            // DrawBlobs and DrawQuads set a blend function but do not enable blending themselves,
            // so it has to be on again here.
            glEnable(GL_BLEND);
            return;
        }
        if (!m_baked) {
            return;
        }
        m_mesh.Use();
        glUniformMatrix4fv(m_mesh.Uniform("uViewProj"), 1, GL_FALSE, &vp[0][0]);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        m_baked->Draw();
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
    }

    // Uploads vertices and 32-bit indices and records their layout in a new vertex array,
    // returning the three names through the references. Empty input still yields valid names, and
    // Release relies on that for the quad array.
    static void MakeQuadArray(const std::vector<QuadVertex> &vertices, const std::vector<uint32_t> &indices,
                              GLuint &vao, GLuint &vbo, GLuint &ibo) {
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(QuadVertex)),
                     vertices.data(), GL_STATIC_DRAW);
        // Component counts of position, uv and colour; the running offset comes to 0, 12 and 20
        // bytes.
        const int sizes[3] = {3, 2, 4};
        size_t offset = 0;
        for (int i = 0; i < 3; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                                  reinterpret_cast<void *>(offset));
            offset += sizes[i] * sizeof(float);
        }
        glGenBuffers(1, &ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
    }

    // A page like the sprite atlas's: 2048 square, mipmapped, filtered the same way, smooth opaque texels.
    void PrepareTexture() {
        const int side = 2048;
        // Blocks of 8 by 8 texels share a value, and 2047 / 8 = 255 just fits a byte. The texel at
        // x = 16, y = 800 is 0xff006402: full alpha on top, 100 from y and 2 from x.
        std::vector<uint32_t> texels(static_cast<size_t>(side) * side);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                texels[static_cast<size_t>(y) * side + x] =
                    0xff000000u | (static_cast<uint32_t>(y / 8) << 8) | static_cast<uint32_t>(x / 8);
            }
        }
        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        // This filter reads the mip levels, so the texture needs the full chain generated just
        // above.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }

    // Draws a range of batches, each in one or more instanced calls cut to the size the flush
    // budget allows.
    void DrawMeshes(const glm::mat4 &vp, const host::DrawStep &step) {
        m_mesh.Use();
        glUniformMatrix4fv(m_mesh.Uniform("uViewProj"), 1, GL_FALSE, &vp[0][0]);
        if (!step.blend) {
            glDisable(GL_BLEND); // as the frame: see-through models blend, opaque ones do not
        }
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        // glVertexAttribPointer records the buffer bound at the time of the call, and this binding
        // is not part of a vertex array, so one bind serves the whole loop.
        glBindBuffer(GL_ARRAY_BUFFER, m_instances);
        for (uint32_t i = step.first; i < step.first + step.count; ++i) {
            const host::MeshBatch &batch = m_plan.batches[i];
            const Mesh &mesh = m_meshes.at(batch.key);
            // Mirroring turns the triangles' winding round, so the front face has to flip too or
            // culling would remove the visible side.
            glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
            glBindVertexArray(mesh.vao);
            auto triangles = static_cast<size_t>(mesh.indexCount / 3);
            // If Fits allowed 40 of 100 instances each time, the draws would be 40, 40 and 20. The
            // loop relies on Fits returning at least 1 and no more than what remains.
            for (unsigned done = 0; done < batch.count;) { // in the renderer's pieces
                unsigned n = m_flushes.Fits(triangles, batch.count - done);
                // The draw call takes no first instance, so each piece moves the attribute
                // pointers instead: first 10 with 4 done starts at instance 14.
                size_t base = (batch.first + done) * sizeof(host::MeshInstance);
                for (int c = 0; c < 4; ++c) {
                    // Each matrix column is 16 bytes, and the matrix is read from the very start
                    // of MeshInstance.
                    glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(host::MeshInstance),
                                          reinterpret_cast<void *>(base + static_cast<size_t>(c) * 16));
                }
                glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(host::MeshInstance),
                                      reinterpret_cast<void *>(base + offsetof(host::MeshInstance, color)));
                glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                        static_cast<GLsizei>(n));
                m_flushes.Drew(triangles * n, true);
                done += n;
            }
        }
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
    }

    void DrawBlobs(const glm::mat4 &vp, const host::DrawStep &step) {
        m_flat.Use();
        glUniformMatrix4fv(m_flat.Uniform("uViewProj"), 1, GL_FALSE, &vp[0][0]);
        glEnable(GL_DEPTH_TEST);
        // Blobs are tested against depth but leave none, so overlapping blobs do not hide each
        // other. The negative offset pulls them slightly towards the viewer, which keeps them from
        // flickering against a surface in the same plane.
        glDepthMask(GL_FALSE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -1.0f);
        // The blob's colour is black, so this only darkens what is there: alpha 0.3 leaves 70
        // percent of it.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(m_blobVao);
        // Six indices of four bytes per blob: first 3 with count 2 draws 12 indices from byte 72.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(step.count * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void *>(static_cast<size_t>(step.first) * 6 * sizeof(uint32_t)));
        m_flushes.Drew(step.count * 2, true);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDepthMask(GL_TRUE);
    }

    void DrawQuads(const glm::mat4 &vp, const host::DrawStep &step, bool textured) {
        m_flushes.BeforeQuads();
        // Both programs use QUAD_VS, so the same vertex array fits either.
        const host::gl::GlProgram &program = textured ? m_textured : m_flat;
        program.Use();
        glUniformMatrix4fv(program.Uniform("uViewProj"), 1, GL_FALSE, &vp[0][0]);
        if (step.depthTest) {
            glEnable(GL_DEPTH_TEST);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        glDepthMask(GL_FALSE);
        // The colours already carry their alpha, so the source is added as it is; GL_SRC_ALPHA
        // here would apply the alpha twice.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // The code here never sets uTex, and a sampler uniform starts at 0, so the page has to be
        // on unit 0.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glBindVertexArray(m_quadVao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(step.count * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void *>(static_cast<size_t>(step.first) * 6 * sizeof(uint32_t)));
        m_flushes.Drew(step.count * 2, false);
        glDepthMask(GL_TRUE);
    }

    host::FramePlan m_plan;
    host::gl::GlProgram m_mesh, m_flat, m_textured;
    // Keeps count across the helpers of one frame, from BeginFrame to the final Flush in Draw.
    host::gl::GlFlushBudget m_flushes;
    std::map<host::MeshKey, Mesh> m_meshes;
    GLuint m_instances = 0, m_blobs = 0, m_blobIbo = 0, m_blobVao = 0;
    GLuint m_quadVao = 0, m_quadVbo = 0, m_quadIbo = 0, m_texture = 0;
    std::unique_ptr<host::gl::GlStillMeshes> m_baked; // the still layer baked, when not a picture
    GLuint m_pictureVao = 0, m_pictureVbo = 0, m_pictureIbo = 0;
    bool m_stillPicture = false;
};

} // namespace bench
