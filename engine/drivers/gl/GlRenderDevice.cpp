/*
 * Draws camera views, world sprites and UI through OpenGL and reads pixels back. The constructor
 * builds the programs and default objects; if that fails, ok stays false and drawing calls return
 * early. A frame runs BeginFrame, DrawCamera per view, DrawUi, then EndFrame. The scene may land
 * in an offscreen target, which CompositeScene copies to framebuffer 0 before the UI. Meshes and
 * textures are uploaded on first use and again when their version changes. The state setters skip
 * GL calls that match cached values, so code that goes around them has to keep the cache right.
 */
#include "engine/drivers/gl/GlRenderDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/drivers/gl/GlShaders.h"
#include "engine/render/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/RenderSettings.h"

namespace kestrel::engine {

namespace {

uint8_t Byte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

void SetVec3(int location, const Color& c) {
    glUniform3f(location, c.r, c.g, c.b);
}

// Counted in frames, not in time. BeginFrame sweeps on frames divisible by 120, so a mesh last
// used at frame 1000 survives the sweep at 1560 (560 idle) and goes at 1680 (680 idle).
constexpr int kEvictAfterFrames = 600;

}  // namespace

// A GL context must be current here, since the programs are built at once. On failure the message
// is logged and CreateDefaults is skipped.
GlRenderDevice::GlRenderDevice(std::function<void()> p, std::shared_ptr<void> keepAlive)
    : present(std::move(p)), contextOwner(std::move(keepAlive)) {
    ok = BuildPrograms();
    if (!ok) {
        LogError("renderer: " + error);
        return;
    }
    CreateDefaults();
}

// Needs the context current. Members are destroyed after this body, so contextOwner is still held
// while these deletes run. GL ignores the name 0, so objects that were not created need no test.
GlRenderDevice::~GlRenderDevice() {
    for (auto& [id, m] : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures) glDeleteTextures(1, &t.id);
    for (auto& [id, t] : targets) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
    }
    DestroyOffscreen(sceneTarget);
    DestroyOffscreen(resolveTarget);
    unsigned texturesToFree[] = {whiteTexture, softDotTexture, shadowTexture, dummyShadow};
    glDeleteTextures(4, texturesToFree);
    glDeleteFramebuffers(1, &shadowFbo);
    unsigned vaos[] = {emptyVao, dynamicVao, uiVao};
    glDeleteVertexArrays(3, vaos);
    unsigned buffers[] = {dynamicVbo, uiVbo, uiIbo};
    glDeleteBuffers(3, buffers);
}

// The chain stops at the first program that fails, leaving its message in error. Uniform locations
// are fetched once here; a uniform the driver removed as unused gives -1, and GL ignores writes to
// that location.
bool GlRenderDevice::BuildPrograms() {
    namespace s = glshaders;
    if (!lit.Build("lit", s::kLitVertex, s::LitFragmentSource().c_str(), error) ||
        !shadow.Build("shadow", s::kShadowVertex, s::kShadowFragment, error) ||
        !sky.Build("sky", s::kSkyVertex, s::kSkyFragment, error) ||
        !sprite.Build("sprite", s::kSpriteVertex, s::kSpriteFragment, error) ||
        !ui.Build("ui", s::kUiVertex, s::kUiFragment, error))
        return false;
    // Filled by position, so this order must match the field order of litU. Swapping two entries
    // would still compile and would send values to the wrong uniforms. The same goes for skyU
    // below.
    litU = {lit.Uniform("uModel"),      lit.Uniform("uViewProj"),      lit.Uniform("uNormalMatrix"),
            lit.Uniform("uTexST"),      lit.Uniform("uShadowMatrix"),  lit.Uniform("uTex"),
            lit.Uniform("uShadowMap"),  lit.Uniform("uColor"),         lit.Uniform("uUnlit"),
            lit.Uniform("uSunDir"),     lit.Uniform("uSunColor"),      lit.Uniform("uAmbient"),
            lit.Uniform("uGround"),     lit.Uniform("uPointPosRange"), lit.Uniform("uPointColor"),
            lit.Uniform("uPointCount"), lit.Uniform("uFogColor"),      lit.Uniform("uFogParams"),
            lit.Uniform("uCamPos"),     lit.Uniform("uShadows"),       lit.Uniform("uShadowTexel"),
            lit.Uniform("uWorldUvScale"), lit.Uniform("uRim")};
    shadowMvp = shadow.Uniform("uLightMvp");
    skyU = {sky.Uniform("uInvViewProj"), sky.Uniform("uCamPos"), sky.Uniform("uSkyTop"),
            sky.Uniform("uSkyHorizon"), sky.Uniform("uGround"), sky.Uniform("uSunDir"),
            sky.Uniform("uSunColor")};
    spriteViewProj = sprite.Uniform("uViewProj");
    spriteTex = sprite.Uniform("uTex");
    spriteAlphaTex = sprite.Uniform("uAlphaTex");
    uiScreen = ui.Uniform("uScreen");
    uiTex = ui.Uniform("uTex");
    uiAlphaTex = ui.Uniform("uAlphaTex");
    return true;
}

void GlRenderDevice::CreateDefaults() {
    // Pixel rows are tightly packed. With GL's default alignment of 4, an RGB image 3 pixels wide
    // has 9-byte rows that GL would step through as 12, skewing the picture and reading past its
    // end.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    GLint samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    maxSamples = int(samples);
    auto makeTexture = [](int size, const std::vector<uint8_t>& rgba) {
        unsigned id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        // The filter has to be set: GL's default minification filter expects mipmaps, and a
        // texture with level 0 alone would then be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return id;
    };
    // TextureId hands this out for a null texture and for one whose pixels do not fill its stated
    // size.
    whiteTexture = makeTexture(1, {255, 255, 255, 255});
    // A soft round spot for particles and decals without a picture.
    constexpr int kDot = 32;
    std::vector<uint8_t> dot(kDot * kDot * 4);
    for (int y = 0; y < kDot; ++y)
        for (int x = 0; x < kDot; ++x) {
            // Maps pixel centres into -1..1, which keeps the spot symmetric: x = 0 gives -0.96875
            // and x = 31 gives 0.96875.
            float dx = (float(x) + 0.5f) / kDot * 2 - 1, dy = (float(y) + 0.5f) / kDot * 2 - 1;
            // Falls from 1 at the centre to 0 at distance 1. The corners lie beyond that and would
            // go negative, and the fractional power below would turn a negative base into NaN, so
            // the clamp must come first.
            float a = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            uint8_t* p = &dot[size_t(y * kDot + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // The power lifts the middle of the falloff for a fuller spot: a = 0.5 becomes about
            // 0.616, stored as 157 rather than 128.
            p[3] = Byte(std::pow(a, 0.7f));
        }
    softDotTexture = makeTexture(kDot, dot);

    // One texel at the far depth of 1 with a less-or-equal compare, so any reference depth up to 1
    // passes as lit. DrawMeshes binds it when a view has no shadows, which keeps a depth-compare
    // texture on the shadow unit.
    glGenTextures(1, &dummyShadow);
    glBindTexture(GL_TEXTURE_2D, dummyShadow);
    float one = 1.f;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, 1, 1, 0, GL_DEPTH_COMPONENT, GL_FLOAT, &one);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // The binds above went around BindTexture, so the unit is left empty and not holding a texture
    // the cache knows nothing of.
    glBindTexture(GL_TEXTURE_2D, 0);

    // Core profile GL refuses to draw without a vertex array bound, even when no attributes are
    // read. DrawSky uses this one.
    glGenVertexArrays(1, &emptyVao);

    glGenVertexArrays(1, &dynamicVao);
    glGenBuffers(1, &dynamicVbo);
    glBindVertexArray(dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
    // Each attribute pointer remembers the buffer bound at this moment, so the sprite passes can
    // refill dynamicVbo without describing the layout again. Location 1 is left out because it
    // carries normals in the mesh layout and sprites have none. Colours are normalised bytes, so
    // 255 arrives in the shader as 1.0.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), (void*)offsetof(SpriteVertex, x));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), (void*)offsetof(SpriteVertex, u));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex),
                          (void*)offsetof(SpriteVertex, r));

    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glGenBuffers(1, &uiIbo);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    // Unlike the array buffer, the element buffer binding is stored in the vertex array. It must
    // be bound while uiVao is current, and DrawUi then gets it back just by binding uiVao.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          (void*)offsetof(UiVertex, color));
    // Unbinding keeps a later element buffer bind from changing uiVao by accident.
    glBindVertexArray(0);

    // Our triangles wind clockwise seen from the front (see ClipSpace.h).
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // The setters below do nothing when asked for a state they believe is current, so these
    // starting values and the initial cached ones have to agree. Change them together.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
}

// ---- state cache ----

void GlRenderDevice::UseProgram(unsigned program) {
    // currentProgram is the record this test trusts. A direct glUseProgram elsewhere would make it
    // skip a switch that is needed.
    if (program != currentProgram) glUseProgram(currentProgram = program);
}

// Changing to any mode other than Off sets the blend function again, so enabling blending cannot
// pick up the function of an earlier mode.
void GlRenderDevice::SetBlend(Blend b) {
    if (b == currentBlend) return;
    if (b == Blend::Off)
        glDisable(GL_BLEND);
    else {
        if (currentBlend == Blend::Off) glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage builds up in the destination: 0.5 over 0
        // stores 0.5, and another 0.5 over that stores 0.75. Using the source alpha factor there
        // too would store 0.25 for the first layer.
        if (b == Blend::Alpha)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    }
    currentBlend = b;
}

// GL writes depth only while the depth test is enabled, so write without test has no effect on
// draws. glClear is different: it ignores the test but obeys the write mask, so callers turn write
// on before clearing depth.
void GlRenderDevice::SetDepth(bool test, bool write) {
    if (test != depthTest) {
        test ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        depthTest = test;
    }
    if (write != depthWrite) {
        glDepthMask(write ? GL_TRUE : GL_FALSE);
        depthWrite = write;
    }
}

void GlRenderDevice::SetCull(bool cull) {
    if (cull == cullOn) return;
    cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    cullOn = cull;
}

// unit must be a valid index into boundTextures. On a cache hit the active unit is left as it was,
// so code that calls glBindTexture directly has to select its unit first.
void GlRenderDevice::BindTexture(int unit, unsigned texture) {
    if (boundTextures[unit] == texture) return;
    glActiveTexture(GL_TEXTURE0 + unsigned(unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    boundTextures[unit] = texture;
}

// ---- resources ----

GlRenderDevice::IndexRange GlRenderDevice::GpuMesh::Range(int subMesh) const {
    // Upload lays the sub-meshes end to end, so the last offset plus the last count is the total:
    // counts of 6 and 3 give offsets 0 and 6, and 9 indices for the whole mesh.
    if (subMesh == DrawItem::kWholeMesh) return {0, counts.empty() ? 0 : offsets.back() + counts.back()};
    // Callers test the count and skip the draw, so a sub-mesh number that no longer exists is not
    // an error.
    if (subMesh < 0 || size_t(subMesh) >= counts.size()) return {};
    return {offsets[size_t(subMesh)], counts[size_t(subMesh)]};
}

void GlRenderDevice::DrawIndexed(IndexRange range) {
    // With an element buffer bound, the last argument is a byte offset and not an address: index
    // offset 6 becomes 24.
    glDrawElements(GL_TRIANGLES, GLsizei(range.count), GL_UNSIGNED_INT,
                   (void*)(uintptr_t(range.offset) * sizeof(uint32_t)));
}

// Returns the entry in meshes for this mesh, refilling its buffers if the version differs. The
// pointer is good until EvictUnused erases the entry. A new entry must start with a version that
// no mesh reports, or its first upload would be skipped.
GlRenderDevice::GpuMesh* GlRenderDevice::Upload(const Mesh& mesh) {
    GpuMesh& g = meshes[mesh.Id()];
    // Stamped before the early return, so a mesh that is drawn but never changes still counts as
    // used.
    g.lastUsed = frame;
    if (g.version == mesh.Version()) return &g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuMesh::Vertex), (void*)offsetof(GpuMesh::Vertex, px));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuMesh::Vertex), (void*)offsetof(GpuMesh::Vertex, nx));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(GpuMesh::Vertex), (void*)offsetof(GpuMesh::Vertex, u));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuMesh::Vertex),
                              (void*)offsetof(GpuMesh::Vertex, r));
    } else {
        // The vertex array goes first, because the element buffer bind is recorded in whichever
        // one is current.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    }
    const auto& v = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& uv = mesh.Uvs();
    const auto& c = mesh.Colors();
    // Scratch kept between uploads: joined meshes are uploaded again whenever they change.
    std::vector<GpuMesh::Vertex>& data = vertexScratch;
    data.resize(v.size());
    // The positions decide the vertex count. Normals, uvs and colours may be shorter or empty; the
    // gaps get an up normal, uv zero and white.
    for (size_t i = 0; i < v.size(); ++i) {
        Vector3 normal = i < n.size() ? n[i] : Vector3(0, 1, 0);
        Vector2 t = i < uv.size() ? uv[i] : Vector2(0.f);
        Color col = i < c.size() ? c[i] : Color(1, 1, 1, 1);
        data[i] = {v[i].x, v[i].y, v[i].z,      normal.x,    normal.y,    normal.z,
                   t.x,    t.y,    Byte(col.r), Byte(col.g), Byte(col.b), Byte(col.a)};
    }
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(GpuMesh::Vertex)), data.data(), GL_STATIC_DRAW);
    std::vector<uint32_t>& indices = indexScratch;
    indices.clear();
    g.offsets.clear();
    g.counts.clear();
    // Sub-meshes share one vertex array, so their indices are joined without rebasing. Offsets
    // count indices, not bytes; DrawIndexed does the conversion.
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& t = mesh.Triangles(s);
        g.offsets.push_back(uint32_t(indices.size()));
        g.counts.push_back(uint32_t(t.size()));
        indices.insert(indices.end(), t.begin(), t.end());
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    // Recorded after both buffers are filled, so that the next call with an unchanged mesh returns
    // early.
    g.version = mesh.Version();
    return &g;
}

// Finds or makes the framebuffer behind a render target texture. A size change keeps the same GL
// names but reallocates their storage, so the old picture is lost and the target starts out black.
GlRenderDevice::RenderTarget* GlRenderDevice::Target(const Texture& texture) {
    RenderTarget& t = targets[texture.Id()];
    t.lastUsed = frame;
    if (t.fbo && t.width == texture.Width() && t.height == texture.Height()) return &t;
    if (!t.fbo) {
        glGenFramebuffers(1, &t.fbo);
        glGenTextures(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
    }
    t.width = std::max(1, texture.Width());
    t.height = std::max(1, texture.Height());
    // May be made in the middle of drawing another target: put the framebuffer back after.
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    // The texture is bound directly, so the cache entry for unit 0 is set by hand. Otherwise
    // BindTexture could later skip a bind that is needed.
    boundTextures[0] = t.color;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    glClearColor(0, 0, 0, 1);
    // glClear leaves depth alone while the write mask is off, and this may run inside a pass that
    // has turned it off. Writes are enabled for the clear and then put back for the caller.
    bool writes = depthWrite;
    SetDepth(depthTest, true);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SetDepth(depthTest, writes);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return &t;
}

// Gives the GL name to sample for a texture, uploading it if needed. An upload binds on unit 0,
// but the cache follows, so passing the result straight to BindTexture ends with the right texture
// bound.
unsigned GlRenderDevice::TextureId(const Texture* texture) {
    if (!texture) return whiteTexture;
    if (texture->IsRenderTarget()) return Target(*texture)->color;
    GpuTexture& g = textures[texture->Id()];
    g.lastUsed = frame;
    if (g.id && g.version == texture->Version()) return g.id;
    // Widened to size_t before multiplying, so large sizes do not overflow int, and negative sizes
    // count as 0. A 256 by 128 picture at 3 bytes per pixel needs 98304 bytes.
    size_t need = size_t(std::max(0, texture->Width())) * size_t(std::max(0, texture->Height())) *
                  size_t(texture->BytesPerPixel());
    // glTexImage2D would read past the end of a short pixel buffer. The stored version is left
    // alone here, so the upload is tried again on the next use.
    if (texture->Width() <= 0 || texture->Height() <= 0 || texture->Pixels().size() < need)
        return whiteTexture;
    if (!g.id) glGenTextures(1, &g.id);
    boundTextures[0] = g.id;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.id);
    GLenum internal = GL_RGBA8, format = GL_RGBA;
    if (texture->Format() == TextureFormat::RGB8) internal = GL_RGB8, format = GL_RGB;
    if (texture->Format() == TextureFormat::R8) internal = GL_R8, format = GL_RED;
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(internal), texture->Width(), texture->Height(), 0, format,
                 GL_UNSIGNED_BYTE, texture->Pixels().data());
    // Mipmaps are built from level 0, so this has to follow the upload. Nearest filtering does
    // without them whatever the mipmaps flag says.
    bool mips = texture->mipmaps && texture->filter != TextureFilter::Nearest;
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    // A mipmap filter is chosen only when the levels exist, as the texture would otherwise be
    // incomplete; Trilinear without mipmaps falls back to plain linear. Filter and wrap are
    // applied during an upload, so a change to them shows only once the version moves.
    GLint minFilter = texture->filter == TextureFilter::Nearest     ? GL_NEAREST
                      : !mips                                       ? GL_LINEAR
                      : texture->filter == TextureFilter::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                                                    : GL_LINEAR_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                    texture->filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR);
    GLint wrap = texture->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g.version = texture->Version();
    return g.id;
}

// Textures and renderbuffers have separate name spaces in GL, so colorIsTexture must pick the
// matching delete. Resetting the struct clears fbo, which makes a second call do nothing.
void GlRenderDevice::DestroyOffscreen(OffscreenTarget& t) {
    if (!t.fbo) return;
    glDeleteFramebuffers(1, &t.fbo);
    if (t.colorIsTexture)
        glDeleteTextures(1, &t.color);
    else
        glDeleteRenderbuffers(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
    t = {};
}

void GlRenderDevice::EnsureOffscreen(OffscreenTarget& t, int width, int height, int samples, bool depth) {
    // depth is not part of this comparison, so a given target must be requested with the same
    // depth choice each time. BeginFrame does this: the scene target has depth and the resolve
    // target has none.
    if (t.fbo && t.width == width && t.height == height && t.samples == samples) return;
    DestroyOffscreen(t);
    t.width = width;
    t.height = height;
    t.samples = samples;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glGenRenderbuffers(1, &t.color);
    glBindRenderbuffer(GL_RENDERBUFFER, t.color);
    // A sample count of 0 gives ordinary single-sample storage. Colour and depth must use the same
    // count, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    if (depth) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        LogWarning("renderer: offscreen target " + std::to_string(width) + "x" + std::to_string(height) +
                   " is incomplete");
}

// Keeps one shadow map and reallocates it when the size changes. Views that ask for different
// sizes in one frame therefore cause a reallocation at each switch.
void GlRenderDevice::EnsureShadowMap(int size) {
    if (shadowTexture && shadowSize == size) return;
    if (!shadowTexture) {
        glGenTextures(1, &shadowTexture);
        glGenFramebuffers(1, &shadowFbo);
    }
    shadowSize = size;
    // Unit 1 is the one DrawMeshes samples shadows from. As this bind is direct, boundTextures is
    // updated alongside it.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    boundTextures[1] = shadowTexture;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Together with the compare mode, linear filtering usually makes the hardware blend
    // neighbouring comparison results, which softens shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    // This framebuffer has depth and no colour, and without these settings desktop GL may treat it
    // as incomplete. Both are stored in the framebuffer, so they need not be repeated per pass.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

// ---- frame ----

void GlRenderDevice::BeginFrame(int width, int height, float resolutionScale, int msaaSamples) {
    // Counts even when ok is false. Every lastUsed stamp is a copy of this number.
    ++frame;
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
    scale = std::clamp(resolutionScale, 0.25f, 1.f);
    // Adding 0.5 rounds to the nearest pixel: a width of 1365 at scale 0.5 is 682.5 and becomes
    // 683. The floor of 1 keeps a tiny or minimised window from asking for an empty target.
    sceneWidth = std::max(1, int(float(screenWidth) * scale + 0.5f));
    sceneHeight = std::max(1, int(float(screenHeight) * scale + 0.5f));
    composited = false;
    if (!ok) return;
    int samples = std::min(msaaSamples, maxSamples);
    // At full size without multisampling, the scene is drawn straight into framebuffer 0 and both
    // offscreen targets are released.
    offscreenScene = samples > 0 || sceneWidth != screenWidth || sceneHeight != screenHeight;
    if (offscreenScene) {
        EnsureOffscreen(sceneTarget, sceneWidth, sceneHeight, samples, true);
        // GL does not let a blit resolve samples and scale at once. When both are wanted, this
        // extra single-sample target takes the resolved picture first, and the scaling blit reads
        // from it.
        if (samples > 0 && (sceneWidth != screenWidth || sceneHeight != screenHeight))
            EnsureOffscreen(resolveTarget, sceneWidth, sceneHeight, 0, false);
        else
            DestroyOffscreen(resolveTarget);
    } else {
        DestroyOffscreen(sceneTarget);
        DestroyOffscreen(resolveTarget);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, offscreenScene ? sceneTarget.fbo : 0);
    glViewport(0, 0, sceneWidth, sceneHeight);
    // Clears obey the scissor rectangle and the depth mask, so both must be out of the way or
    // parts of the last frame would remain.
    glDisable(GL_SCISSOR_TEST);
    SetDepth(true, true);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The sweep runs before any drawing of the frame, so no draw call is holding a pointer into
    // the maps while entries are erased.
    if (frame % 120 == 0) EvictUnused();
}

void GlRenderDevice::DrawCamera(const CameraView& view) {
    if (!ok) return;
    // The shadow pass rebinds the framebuffer and changes the viewport, so it has to finish before
    // the view's own are set below.
    if (view.shadows && !view.shadowCasters.empty()) DrawShadows(view);

    int x = view.x, y = view.y, w = view.width, h = view.height;
    if (view.target) {
        glBindFramebuffer(GL_FRAMEBUFFER, Target(*view.target)->fbo);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, offscreenScene ? sceneTarget.fbo : 0);
        // The view rectangle is given in screen pixels and has to follow the scene's scale: on a
        // 1920 wide screen at scale 0.5, x 960 and width 960 become 480 and 480. A view with its
        // own target uses its rectangle as it is.
        float sx = float(sceneWidth) / float(screenWidth), sy = float(sceneHeight) / float(screenHeight);
        x = int(float(x) * sx + 0.5f), y = int(float(y) * sy + 0.5f);
        w = std::max(1, int(float(w) * sx + 0.5f)), h = std::max(1, int(float(h) * sy + 0.5f));
    }
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor. Without it, clearing one split-screen
    // view would wipe the others.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    SetDepth(true, true);
    switch (view.clear) {
        case CameraClearFlags::SolidColor:
            glClearColor(view.background.r, view.background.g, view.background.b, 1.f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Skybox:
            // Depth is cleared while writes are still on, since DrawSky turns them off. Colour
            // needs no clear because the sky is drawn over it.
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawSky(view);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    glDisable(GL_SCISSOR_TEST);

    // Opaque meshes come first because they fill the depth buffer. The passes after them test
    // against it without writing, so they are hidden by solid geometry but not by each other, and
    // overlaps among them follow draw order.
    DrawMeshes(view, view.opaque, false);
    DrawDecals(view);
    DrawMeshes(view, view.transparent, true);
    DrawBillboards(view);
    DrawLabels(view);
}

void GlRenderDevice::DrawShadows(const CameraView& view) {
    EnsureShadowMap(view.shadowMapSize);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, shadowSize, shadowSize);
    SetDepth(true, true);
    // Blending is off as there is no colour to blend, and culling is off so that a single-sided
    // surface casts a shadow whichever way it faces the light.
    SetBlend(Blend::Off);
    SetCull(false);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more on steep slopes, so a lit surface does not
    // shadow itself through rounding. Raising the values too far makes shadows come loose from
    // their casters.
    glPolygonOffset(1.5f, 3.f);
    UseProgram(shadow.Id());
    unsigned lastVao = 0;
    for (const DrawItem& item : view.shadowCasters) {
        GpuMesh* g = Upload(*item.mesh);
        IndexRange range = g->Range(item.subMesh);
        if (!range.count) continue;
        // Combined here so that the vertex stage needs a single matrix. Vectors are columns, so
        // the model transform on the right applies first.
        Matrix4x4 mvp = view.shadowViewProjection * item.model;
        glUniformMatrix4fv(shadowMvp, 1, GL_FALSE, &mvp[0][0]);
        if (g->vao != lastVao) glBindVertexArray(lastVao = g->vao);
        DrawIndexed(range);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderDevice::DrawSky(const CameraView& view) {
    const RenderSettings& rs = RenderSettings::Get();
    UseProgram(sky.Id());
    SetDepth(false, false);
    SetBlend(Blend::Off);
    SetCull(false);
    Matrix4x4 inv = glm::inverse(view.projection * view.view);
    glUniformMatrix4fv(skyU.invViewProj, 1, GL_FALSE, &inv[0][0]);
    glUniform3f(skyU.camPos, view.position.x, view.position.y, view.position.z);
    SetVec3(skyU.top, rs.skyTop);
    SetVec3(skyU.horizon, rs.skyHorizon);
    SetVec3(skyU.ground, rs.groundColor);
    // Without a sun the direction still has a valid length, and the black colour below takes its
    // light away. DrawMeshes uses the same fallback.
    Vector3 sunDir = view.hasSun ? view.sunDirection : Vector3(0, -1, 0);
    glUniform3f(skyU.sunDir, sunDir.x, sunDir.y, sunDir.z);
    SetVec3(skyU.sunColor, view.hasSun ? view.sunColor : Color(0, 0, 0, 1));
    // No vertex data is supplied: the sky is one triangle of three vertices that the shader has to
    // place by itself.
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlRenderDevice::DrawMeshes(const CameraView& view, const std::vector<DrawItem>& items,
                                bool transparent) {
    if (items.empty()) return;
    const RenderSettings& rs = RenderSettings::Get();
    // Uniform writes go to the program in use, so this comes before them all. View-wide values are
    // set once, material values when the material changes, and matrices for each item.
    UseProgram(lit.Id());
    SetDepth(true, !transparent);
    Matrix4x4 viewProj = view.projection * view.view;
    glUniformMatrix4fv(litU.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniformMatrix4fv(litU.shadowMatrix, 1, GL_FALSE, &view.shadowViewProjection[0][0]);
    glUniform1i(litU.tex, 0);
    glUniform1i(litU.shadowMap, 1);
    bool shadows = view.shadows && shadowTexture;
    glUniform1i(litU.shadows, shadows ? 1 : 0);
    glUniform1f(litU.shadowTexel, shadows ? 1.f / float(shadowSize) : 0.f);
    BindTexture(1, shadows ? shadowTexture : dummyShadow);
    Vector3 sunDir = view.hasSun ? view.sunDirection : Vector3(0, -1, 0);
    glUniform3f(litU.sunDir, sunDir.x, sunDir.y, sunDir.z);
    Color sun = view.hasSun ? view.sunColor : Color(0, 0, 0, 1);
    SetVec3(litU.sunColor, sun);
    SetVec3(litU.ambient, rs.ambientLight);
    // The light from below is a dimmed, slightly warm share of the ambient colour: ambient 0.4
    // grey gives 0.22, 0.2, 0.18. It is separate from rs.groundColor, which DrawSky uses.
    Color ground{rs.ambientLight.r * 0.55f, rs.ambientLight.g * 0.5f, rs.ambientLight.b * 0.45f, 1};
    SetVec3(litU.ground, ground);
    // Sized for four lights, with four floats each for position and range and three for colour, so
    // pointCount must not exceed 4. Unused slots stay zero.
    float posRange[16] = {}, colors[12] = {};
    for (int i = 0; i < view.pointCount; ++i) {
        const PointLightData& p = view.points[i];
        posRange[i * 4] = p.position.x, posRange[i * 4 + 1] = p.position.y,
                     posRange[i * 4 + 2] = p.position.z;
        // The floor keeps a light with zero or negative range from sending such a value to the
        // shader.
        posRange[i * 4 + 3] = std::max(0.01f, p.range);
        colors[i * 3] = p.color.r * p.intensity, colors[i * 3 + 1] = p.color.g * p.intensity;
        colors[i * 3 + 2] = p.color.b * p.intensity;
    }
    glUniform4fv(litU.pointPosRange, 4, posRange);
    glUniform3fv(litU.pointColor, 4, colors);
    glUniform1i(litU.pointCount, view.pointCount);
    SetVec3(litU.fogColor, rs.fogColor);
    glUniform3f(litU.fogParams, rs.fog ? 1.f : 0.f, rs.fogStart, rs.fogEnd);
    glUniform3f(litU.camPos, view.position.x, view.position.y, view.position.z);

    const Material* lastMaterial = nullptr;
    unsigned lastVao = 0;
    for (const DrawItem& item : items) {
        const Material* m = item.material;
        // Material state is sent only when the pointer differs from the previous item's, so lists
        // that keep equal materials together cost fewer GL calls.
        if (m != lastMaterial) {
            if (transparent)
                SetBlend(m->Additive() ? Blend::Additive : Blend::Alpha);
            else
                SetBlend(Blend::Off);
            SetCull(!m->DoubleSided());
            const Color& c = m->GetColor();
            glUniform4f(litU.color, c.r, c.g, c.b, c.a);
            const Vector2 &s = m->MainTextureScale(), &o = m->MainTextureOffset();
            glUniform4f(litU.texST, s.x, s.y, o.x, o.y);
            glUniform1i(litU.unlit, m->Unlit() ? 1 : 0);
            glUniform1f(litU.worldUvScale, m->GetFloat(Material::kWorldUvScale));
            Color rim = m->GetColor(Material::kRimColor);
            glUniform4f(litU.rim, rim.r, rim.g, rim.b, rim.a);
            BindTexture(0, TextureId(m->MainTexture().get()));
            lastMaterial = m;
        }
        GpuMesh* g = Upload(*item.mesh);
        IndexRange range = g->Range(item.subMesh);
        if (!range.count) continue;
        glUniformMatrix4fv(litU.model, 1, GL_FALSE, &item.model[0][0]);
        // The inverse transpose keeps normals at right angles to a surface under uneven scale.
        // With scale (2, 1, 1), normal (1, 1, 0) becomes (0.5, 1, 0), which still fits the
        // stretched slope. The length is not restored here.
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix3fv(litU.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
        if (g->vao != lastVao) glBindVertexArray(lastVao = g->vao);
        DrawIndexed(range);
    }
}

void GlRenderDevice::DrawDecals(const CameraView& view) {
    if (view.decals.empty()) return;
    spriteVertices.clear();
    for (const DecalDraw& d : view.decals) {
        // Moves the decal 0.004 units against its own z axis so that it does not flicker against
        // the surface it lies on. The axis is normalised, so the distance does not grow with the
        // decal's scale.
        Vector3 lift = -math::Normalized(Vector3(d.model[2])) * 0.004f;
        auto corner = [&](float x, float y) { return Vector3(d.model * Vector4(x, y, 0, 1)) + lift; };
        Vector3 p[4] = {corner(-0.5f, -0.5f), corner(-0.5f, 0.5f), corner(0.5f, 0.5f), corner(0.5f, -0.5f)};
        // The v coordinate is 0 at the top edge and 1 at the bottom, so the first row of an
        // uploaded picture shows at the top.
        Vector2 t[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        uint8_t r = Byte(d.color.r), g = Byte(d.color.g), b = Byte(d.color.b), a = Byte(d.color.a);
        // Two triangles, 0 1 2 and 0 2 3. The draw below relies on exactly six vertices per decal.
        for (int k : {0, 1, 2, 0, 2, 3})
            spriteVertices.push_back({p[k].x, p[k].y, p[k].z, t[k].x, t[k].y, r, g, b, a});
    }
    BeginSprites(view, false);
    SetDepth(true, false);
    SetBlend(Blend::Alpha);
    SetCull(false);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull the decal towards the viewer in depth, which helps at grazing angles
    // and distances where the small lift is not enough.
    glPolygonOffset(-1.f, -2.f);
    glBindVertexArray(dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(spriteVertices.size() * sizeof(SpriteVertex)),
                 spriteVertices.data(), GL_STREAM_DRAW);
    // Draws neighbouring decals with the same texture in one call. The loop runs one step past the
    // end so that the last run is drawn too: textures A, A, B give 12 vertices from 0, then 6 from
    // 12.
    size_t start = 0;
    for (size_t i = 1; i <= view.decals.size(); ++i) {
        if (i < view.decals.size() && view.decals[i].texture == view.decals[start].texture) continue;
        const Texture* tex = view.decals[start].texture;
        // The null test comes first because TextureId would answer null with the plain white
        // square instead of the soft spot.
        BindTexture(0, tex ? TextureId(tex) : softDotTexture);
        glDrawArrays(GL_TRIANGLES, GLint(start * 6), GLsizei((i - start) * 6));
        start = i;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderDevice::DrawBillboards(const CameraView& view) {
    if (view.billboardBatches.empty()) return;
    spriteVertices.clear();
    for (const BillboardQuad& q : view.billboards) {
        // Half the size along the camera's right and up axes, so the quad faces the view and size
        // is its full edge: size 2 reaches 1 unit each way.
        Vector3 r = view.right * (q.size * 0.5f), u = view.up * (q.size * 0.5f);
        Vector3 p[4] = {q.center - r - u, q.center - r + u, q.center + r + u, q.center + r - u};
        Vector2 t[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        uint8_t cr = Byte(q.color.r), cg = Byte(q.color.g), cb = Byte(q.color.b), ca = Byte(q.color.a);
        for (int k : {0, 1, 2, 0, 2, 3})
            spriteVertices.push_back({p[k].x, p[k].y, p[k].z, t[k].x, t[k].y, cr, cg, cb, ca});
    }
    BeginSprites(view, false);
    SetDepth(true, false);
    SetCull(false);
    glBindVertexArray(dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(spriteVertices.size() * sizeof(SpriteVertex)),
                 spriteVertices.data(), GL_STREAM_DRAW);
    // first and count are in quads, and each quad became six vertices: first 3 and count 2 draw
    // vertices 18 to 29. Batches are drawn in the order given, so their overlaps depend on it.
    for (const BillboardBatch& b : view.billboardBatches) {
        SetBlend(b.additive ? Blend::Additive : Blend::Alpha);
        BindTexture(0, b.texture ? TextureId(b.texture) : softDotTexture);
        glDrawArrays(GL_TRIANGLES, GLint(b.first * 6), GLsizei(b.count * 6));
    }
}

// Sets the program and its uniforms; depth, blending, culling and buffers are left to the caller.
// The alpha flag is written each time because a uniform keeps its value, and DrawLabels may have
// left it at 1.
void GlRenderDevice::BeginSprites(const CameraView& view, bool alphaTexture) {
    UseProgram(sprite.Id());
    Matrix4x4 viewProj = view.projection * view.view;
    glUniformMatrix4fv(spriteViewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform1i(spriteTex, 0);
    glUniform1i(spriteAlphaTex, alphaTexture ? 1 : 0);
}

void GlRenderDevice::DrawLabels(const CameraView& view) {
    if (view.labels.empty()) return;
    spriteVertices.clear();
    for (const WorldLabelDraw& label : view.labels)
        for (uint32_t index : label.mesh->indices) {
            // A bad index becomes a degenerate vertex so later commands keep their offsets.
            const UiVertex& v = label.mesh->vertices[index < label.mesh->vertices.size() ? index : 0];
            // Label vertices are offsets along the camera's right and up axes from the label's
            // position, so the text turns to face each view.
            Vector3 p = label.position + view.right * v.position.x + view.up * v.position.y;
            spriteVertices.push_back(
                {p.x, p.y, p.z, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a});
        }
    BeginSprites(view, false);
    SetDepth(true, false);
    SetBlend(Blend::Alpha);
    SetCull(false);
    glBindVertexArray(dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(spriteVertices.size() * sizeof(SpriteVertex)),
                 spriteVertices.data(), GL_STREAM_DRAW);
    // Indices were expanded in order, so each command is a contiguous run of vertices.
    GLint first = 0;
    // Mirrors the false given to BeginSprites above, so the uniform is written only when a command
    // really differs.
    int alpha = 0;
    for (const WorldLabelDraw& label : view.labels) {
        for (const UiDrawCommand& c : label.mesh->commands) {
            if (c.indexOffset + c.indexCount > label.mesh->indices.size()) continue;
            int a = c.alphaTexture ? 1 : 0;
            if (a != alpha) glUniform1i(spriteAlphaTex, alpha = a);
            BindTexture(0, TextureId(c.texture.get()));
            glDrawArrays(GL_TRIANGLES, first + GLint(c.indexOffset), GLsizei(c.indexCount));
        }
        // Moves on by all of the label's indices, even if some commands were skipped, because
        // every index was expanded. After a label with 12 indices, the next one starts at vertex
        // 12.
        first += GLint(label.mesh->indices.size());
    }
}

void GlRenderDevice::CompositeScene() {
    // DrawUi and EndFrame both call this. A second copy in the same frame would paint the scene
    // over UI that is already drawn.
    if (composited) return;
    composited = true;
    if (!ok || !offscreenScene) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    unsigned source = sceneTarget.fbo;
    if (resolveTarget.fbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveTarget.fbo);
        glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, sceneWidth, sceneHeight, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        source = resolveTarget.fbo;
    }
    // At equal size, nearest filtering copies pixels exactly, and a multisampled scene is resolved
    // by this very blit. Linear filtering is kept for when the picture is scaled.
    bool sameSize = sceneWidth == screenWidth && sceneHeight == screenHeight;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderDevice::DrawUi(const UiDrawList& list) {
    // Done before the empty test, so framebuffer 0 receives the scene even when there is no UI to
    // draw.
    CompositeScene();
    if (!ok || list.Empty() || list.vertices.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
    UseProgram(ui.Id());
    // The list may be laid out for another size than the drawable, and its own size wins when
    // positive. A list 960 wide on a 1920 wide screen gives sx = 2, so a clip from 10 to 20 covers
    // pixels 20 to 40.
    float w = float(list.screenWidth > 0 ? list.screenWidth : screenWidth);
    float h = float(list.screenHeight > 0 ? list.screenHeight : screenHeight);
    glUniform2f(uiScreen, w, h);
    glUniform1i(uiTex, 0);
    SetDepth(false, false);
    SetBlend(Blend::Alpha);
    SetCull(false);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(UiVertex)), list.vertices.data(),
                 GL_STREAM_DRAW);
    // Relies on uiVao being bound above, since that is what selects uiIbo as the element buffer.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    // Pixel rectangles from the draw list map onto the real drawable size.
    float sx = float(screenWidth) / w, sy = float(screenHeight) / h;
    bool scissor = false;
    // Matches neither 0 nor 1, so the first command drawn writes the uniform whatever the previous
    // list left there.
    int lastAlpha = -1;
    for (const UiDrawCommand& c : list.commands) {
        if (!c.indexCount || c.indexOffset + c.indexCount > list.indices.size()) continue;
        if (c.clipEnabled) {
            // Rounded outwards so that partly covered edge pixels stay visible: 10.4 to 20.2
            // becomes 10 to 21. An empty rectangle skips the command before any scissor state is
            // touched.
            int x0 = int(std::floor(c.clip.xMin * sx)), y0 = int(std::floor(c.clip.yMin * sy));
            int x1 = int(std::ceil(c.clip.xMax * sx)), y1 = int(std::ceil(c.clip.yMax * sy));
            if (x1 <= x0 || y1 <= y0) continue;
            if (!scissor) glEnable(GL_SCISSOR_TEST), scissor = true;
            glScissor(x0, y0, x1 - x0, y1 - y0);
        } else if (scissor) {
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        int alpha = c.alphaTexture ? 1 : 0;
        if (alpha != lastAlpha) glUniform1i(uiAlphaTex, lastAlpha = alpha);
        BindTexture(0, TextureId(c.texture.get()));
        glDrawElements(GL_TRIANGLES, GLsizei(c.indexCount), GL_UNSIGNED_INT,
                       (void*)(uintptr_t(c.indexOffset) * sizeof(uint32_t)));
    }
    // Left on, the scissor would also cut into later clears and blits.
    if (scissor) glDisable(GL_SCISSOR_TEST);
}

void GlRenderDevice::EndFrame(bool capture) {
    // Covers frames in which DrawUi was not called; after a DrawUi it returns at once.
    CompositeScene();
    if (ok && capture) {
        captured.width = screenWidth;
        captured.height = screenHeight;
        size_t row = size_t(screenWidth) * 4;
        uploadScratch.resize(row * size_t(screenHeight));
        // Read before present runs, because the contents of the back buffer are not guaranteed
        // after a swap.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(0, 0, screenWidth, screenHeight, GL_RGBA, GL_UNSIGNED_BYTE, uploadScratch.data());
        captured.rgba.resize(uploadScratch.size());
        // GL rows run bottom-up; pictures top-down.
        for (int y = 0; y < screenHeight; ++y)
            std::copy_n(&uploadScratch[size_t(screenHeight - 1 - y) * row], row,
                        &captured.rgba[size_t(y) * row]);
        // Blending leaves varied alpha values in the framebuffer, so each fourth byte is set to
        // opaque, or the saved picture could look see-through.
        for (size_t i = 3; i < captured.rgba.size(); i += 4) captured.rgba[i] = 255;
        hasCapture = true;
    }
    // Runs even when ok is false, so the callback is still invoked once per EndFrame.
    if (present) present();
}

// The capture is kept until a later EndFrame captures again, so it may be older than the last
// frame. Before the first capture this returns false and leaves out unchanged.
bool GlRenderDevice::LastCapture(PixelImage& out) const {
    if (!hasCapture) return false;
    out = captured;
    return true;
}

bool GlRenderDevice::ReadRenderTarget(const Texture& texture, PixelImage& out) {
    if (!ok || !texture.IsRenderTarget()) return false;
    // Target makes the framebuffer if nothing has drawn to it yet, so the result is then a black
    // picture rather than a failure.
    RenderTarget* t = Target(texture);
    out.width = t->width;
    out.height = t->height;
    size_t row = size_t(t->width) * 4;
    uploadScratch.resize(row * size_t(t->height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t->fbo);
    glReadPixels(0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, uploadScratch.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    out.rgba.resize(uploadScratch.size());
    // Flips the rows as EndFrame does: at height 4, output row 0 comes from GL row 3. Alpha is
    // passed on as drawn here, not forced to opaque.
    for (int y = 0; y < t->height; ++y)
        std::copy_n(&uploadScratch[size_t(t->height - 1 - y) * row], row, &out.rgba[size_t(y) * row]);
    return true;
}

// Frees meshes and textures that no draw has asked for lately; using one again simply uploads it
// anew. Render targets are not swept, since their pictures exist only on the GPU and could not be
// uploaded again.
void GlRenderDevice::EvictUnused() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (frame - it->second.lastUsed > kEvictAfterFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            // erase returns the next entry, so the iterator is advanced here or in the else
            // branch, not in both.
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (frame - it->second.lastUsed > kEvictAfterFrames) {
            // GL may give a deleted name to a new texture. A cache entry still holding the old
            // number would then make BindTexture skip the bind, so the entry is cleared first.
            for (unsigned& b : boundTextures)
                if (b == it->second.id) b = 0;
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace kestrel::engine
