#include "overlay.h"

#include "app/lesson.h"
#include "app/palette.h"
#include "app/scene.h"
#include "shader.h"
#include "window.h"

#include "gl.h"
// The GL header comes first so GLFW does not pull in the system's own.
#include <GLFW/glfw3.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <imgui.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>
#include <optional>
#include <string>
#include <utility>

extern const unsigned char uifont[];
extern const std::size_t uifont_size;

namespace app::display {

namespace {

constexpr const char *quadvertex = R"(#version 330 core
layout(location = 0) in vec4 xyuv;
out vec2 uv;
void main() {
    uv = xyuv.zw;
    gl_Position = vec4(xyuv.xy, 0.0, 1.0);
}
)";

constexpr const char *quadfragment = R"(#version 330 core
in vec2 uv;
uniform sampler2D cache;
out vec4 fragcolour;
void main() { fragcolour = texture(cache, uv); }
)";

#ifdef __EMSCRIPTEN__
constexpr const char *glslversion = "#version 300 es"; // WebGL 2
#else
constexpr const char *glslversion = "#version 330";
#endif

// Numbers change four times a second, steady enough to read aloud; a kick
// or a reset shows at once.
constexpr double refreshinterval = 0.25;
constexpr float basefontsize = 20.0F;

ImVec4 imcolour(const sim::Colour &c, float alpha = 1.0F) {
    return {c.r, c.g, c.b, alpha};
}

// Opaque, so the panel can be copied over the scene instead of blended.
const ImVec4 panelbackground = imcolour(palette::panel);
const ImVec4 textcolour = imcolour(palette::text);
const ImVec4 dimtext = imcolour(palette::dimtext);
const ImU32 labelcolour = ImGui::ColorConvertFloat4ToU32(imcolour(palette::apsislabel));

std::optional<ImVec2> toscreen(const glm::mat4 &viewproj, const sim::Vec3 &p) {
    const glm::vec4 c = viewproj * glm::vec4(static_cast<float>(p.x), static_cast<float>(p.y),
                                             static_cast<float>(p.z), 1.0F);
    if (!(c.w > 0.0F)) {
        return std::nullopt;
    }
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    const float x = (c.x / c.w * 0.5F + 0.5F) * size.x;
    const float y = (0.5F - c.y / c.w * 0.5F) * size.y;
    if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || y < 0 || x > size.x || y > size.y) {
        return std::nullopt;
    }
    return ImVec2{x, y};
}

// A banner centred in the free width right of the panel, near the top.
void banner(const char *id, const std::string &text, float left, ImVec4 background, ImVec4 colour) {
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    const float x = std::min(left, size.x * 0.5F);
    ImGui::SetNextWindowPos({(x + size.x) * 0.5F, size.y * 0.04F}, ImGuiCond_Always, {0.5F, 0.0F});
    ImGui::PushStyleColor(ImGuiCol_WindowBg, background);
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    ImGui::Begin(id, nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
    ImGui::SetWindowFontScale(1.25F);
    ImGui::TextUnformatted(text.c_str());
    ImGui::End();
    ImGui::PopStyleColor(2);
}

} // namespace

// The current ImGui window, for copying from the cache.
Overlay::CachedWindow Overlay::cachedwindow() {
    const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    return {ImGui::GetWindowDrawList(), pos.x, pos.y, size.x, size.y};
}

Overlay::~Overlay() {
    if (initialised_) {
        releasecache();
        glDeleteProgram(quadprogram_);
        glDeleteVertexArrays(1, &quadvao_);
        glDeleteBuffers(1, &quadvbo_);
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplGlfw_Shutdown();
        ImGui::DestroyContext();
    }
}

bool Overlay::init(GLFWwindow *window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO &io = ImGui::GetIO();
    io.IniFilename = nullptr; // the program keeps nothing between runs
    io.LogFilename = nullptr;

    // Large, sharp text for projectors: the font is rasterised at the
    // monitor's scale, not magnified afterwards.
    const float scale = std::clamp(contentscale(window), 1.0F, 4.0F);
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0394, 0x0394, 0x03B5, 0x03B5,
                                     0x2013, 0x2014, 0x2212, 0x2212, 0};
    io.Fonts->AddFontFromMemoryTTF(const_cast<unsigned char *>(uifont),
                                   static_cast<int>(uifont_size), basefontsize * scale, &config,
                                   ranges);

    ImGui::StyleColorsDark();
    ImGuiStyle &style = ImGui::GetStyle();
    style.ScaleAllSizes(scale);
    style.WindowRounding = 0.0F;
    style.Colors[ImGuiCol_WindowBg] = panelbackground;
    style.Colors[ImGuiCol_Text] = textcolour;
    style.Colors[ImGuiCol_TitleBg] = {0.10F, 0.14F, 0.28F, 1.0F};
    style.Colors[ImGuiCol_TitleBgActive] = {0.10F, 0.14F, 0.28F, 1.0F};
    style.Colors[ImGuiCol_TitleBgCollapsed] = {0.10F, 0.14F, 0.28F, 0.9F};

    if (!ImGui_ImplGlfw_InitForOpenGL(window, true) || !ImGui_ImplOpenGL3_Init(glslversion)) {
        ImGui::DestroyContext();
        return false;
    }
    initialised_ = true;
    return true;
}

bool Overlay::wantsmouse() const {
    return initialised_ && ImGui::GetIO().WantCaptureMouse;
}

void Overlay::draw(const glm::mat4 &viewproj, const sim::OrbitElements &el, bool frozen, double now,
                   double stepspersecond) {
    if (!initialised_) {
        return;
    }
    if (now >= nextrefresh_ || lesson.revision != lessonrevision_) {
        readout_ = makereadout(el, lesson, stepspersecond, frozen);
        nextrefresh_ = now + refreshinterval;
        lessonrevision_ = lesson.revision;
    }

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();

    const float pad = ImGui::GetStyle().WindowPadding.x;
    ImGui::SetNextWindowPos({pad, pad}, ImGuiCond_FirstUseEver);
    ImGui::Begin("Orbit of the test body", nullptr,
                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
    cached_[0] = cachedwindow();
    if (ImGui::BeginTable("readout", 2)) {
        const float column = ImGui::CalcTextSize("-0000.00  escaping").x;
        for (const ReadoutLine &line : readout_.lines) {
            ImGui::TableNextRow();
            ImGui::TableSetColumnIndex(0);
            ImGui::TextColored(dimtext, "%s", line.label.c_str());
            ImGui::TableSetColumnIndex(1);
            // Right-aligned, so digits stay put as values change.
            const float width = ImGui::CalcTextSize(line.value.c_str()).x;
            ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0F, column - width));
            ImGui::TextUnformatted(line.value.c_str());
        }
        ImGui::EndTable();
    }
    ImGui::End();

    // The legend along the bottom edge.
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos({size.x * 0.5F, size.y - pad}, ImGuiCond_Always, {0.5F, 1.0F});
    ImGui::Begin("legend", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
    ImGui::TextColored(dimtext, "%s", legend.c_str());
    cached_[1] = cachedwindow();
    ImGui::End();

    // Periapsis and apoapsis of the predicted orbit.
    if (!frozen && markapsides(el)) {
        ImDrawList *draw = ImGui::GetForegroundDrawList();
        const float offset = ImGui::GetFontSize() * 0.5F;
        if (auto p = toscreen(viewproj, sim::periapsispoint(el, sim::m2.pos))) {
            draw->AddText({p->x + offset, p->y - offset}, labelcolour, "periapsis");
        }
        if (auto apo = sim::apoapsispoint(el, sim::m2.pos)) {
            if (auto p = toscreen(viewproj, *apo)) {
                draw->AddText({p->x + offset, p->y - offset}, labelcolour, "apoapsis");
            }
        }
    }

    // Banners.
    const float left = cached_[0].x + cached_[0].width;
    if (readout_.frozen) {
        banner("collision", collisionbanner, left, imcolour(palette::collision),
               imcolour(palette::collisiontext));
    } else if (readout_.escaping && !toscreen(viewproj, sim::m3.pos)) {
        banner("escaping", escapebanner, left, imcolour(palette::escape),
               imcolour(palette::escapetext));
    }

    ImGui::Render();
    present(ImGui::GetDrawData());
}

// The panel and the legend change a few times a second at most, yet
// drawing their text and background every frame is the dearest part of a
// frame on a software rasteriser. They are drawn into a cache only when
// their content changes and copied into each frame; the rest of the
// overlay (labels, banners) is drawn directly.
void Overlay::present(ImDrawData *data) {
    const int fbw = static_cast<int>(data->DisplaySize.x * data->FramebufferScale.x);
    const int fbh = static_cast<int>(data->DisplaySize.y * data->FramebufferScale.y);
    if (fbw <= 0 || fbh <= 0) {
        return;
    }

    ImDrawData cachedlists = *data;
    ImDrawData livelists = *data;
    ImVector<ImDrawList *> cachedvec, livevec;
    for (int i = 0; i < data->CmdListsCount; ++i) {
        ImDrawList *list = data->CmdLists[i];
        const bool iscached = list == cached_[0].list || list == cached_[1].list;
        (iscached ? cachedvec : livevec).push_back(list);
    }
    auto fill = [](ImDrawData &d, ImVector<ImDrawList *> &lists) {
        d.CmdLists = lists.Data;
        d.CmdListsCount = lists.Size;
        d.TotalVtxCount = d.TotalIdxCount = 0;
        for (const ImDrawList *l : lists) {
            d.TotalVtxCount += l->VtxBuffer.Size;
            d.TotalIdxCount += l->IdxBuffer.Size;
        }
    };
    fill(cachedlists, cachedvec);
    fill(livelists, livevec);

    // What the cached part looks like: its geometry and the drawing size.
    std::uint64_t signature = 14695981039346656037ULL; // FNV-1a
    auto add = [&signature](const void *p, std::size_t n) {
        const auto *b = static_cast<const unsigned char *>(p);
        for (std::size_t i = 0; i < n; ++i) {
            signature = (signature ^ b[i]) * 1099511628211ULL;
        }
    };
    add(&fbw, sizeof fbw);
    add(&fbh, sizeof fbh);
    for (const ImDrawList *l : cachedvec) {
        add(l->VtxBuffer.Data, static_cast<std::size_t>(l->VtxBuffer.Size) * sizeof(ImDrawVert));
        add(l->IdxBuffer.Data, static_cast<std::size_t>(l->IdxBuffer.Size) * sizeof(ImDrawIdx));
    }

    if (preparecache(fbw, fbh) && (!cachevalid_ || signature != signature_)) {
        signature_ = signature;
        cachevalid_ = true;
        glBindFramebuffer(GL_FRAMEBUFFER, cachefbo_);
        glClearColor(0.0F, 0.0F, 0.0F, 0.0F);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(&cachedlists);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    if (cachefbo_ != 0) {
        // Copy the cached windows as textured quads: an ordinary draw, which a
        // software rasteriser folds into the frame's single pass (a blit would
        // make it finish the frame so far first).
        quads_.clear();
        for (const CachedWindow &w : cached_) {
            if (w.list == nullptr) {
                continue;
            }
            const float x0 = std::floor(w.x) / data->DisplaySize.x;
            const float x1 = std::ceil(w.x + w.width) / data->DisplaySize.x;
            const float y0 = 1.0F - std::ceil(w.y + w.height) / data->DisplaySize.y;
            const float y1 = 1.0F - std::floor(w.y) / data->DisplaySize.y;
            // Two triangles, x y u v each, u v in [0, 1] and x y in clip space.
            for (const auto &[u, v] :
                 {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}}) {
                quads_.insert(quads_.end(), {2.0F * u - 1.0F, 2.0F * v - 1.0F, u, v});
            }
        }
        if (!quads_.empty()) {
            glViewport(0, 0, fbw, fbh);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_BLEND);
            glUseProgram(quadprogram_);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, cachetexture_);
            glUniform1i(glGetUniformLocation(quadprogram_, "cache"), 0);
            glBindVertexArray(quadvao_);
            glBindBuffer(GL_ARRAY_BUFFER, quadvbo_);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads_.size() * sizeof(float)),
                         quads_.data(), GL_STREAM_DRAW);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads_.size() / 4));
            glBindVertexArray(0);
            glEnable(GL_BLEND);
            glEnable(GL_DEPTH_TEST);
        }
        ImGui_ImplOpenGL3_RenderDrawData(&livelists);
    } else {
        ImGui_ImplOpenGL3_RenderDrawData(data); // no cache: draw it all
    }
}

bool Overlay::preparecache(int fbw, int fbh) {
    if (cachefbo_ != 0 && fbw == cachewidth_ && fbh == cacheheight_) {
        return true;
    }
    releasecache();
    if (quadprogram_ == 0) {
        std::string error;
        quadprogram_ = buildprogram(quadvertex, quadfragment, error);
        if (quadprogram_ == 0) {
            return false;
        }
        glGenVertexArrays(1, &quadvao_);
        glGenBuffers(1, &quadvbo_);
        glBindVertexArray(quadvao_);
        glBindBuffer(GL_ARRAY_BUFFER, quadvbo_);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
        glEnableVertexAttribArray(0);
        glBindVertexArray(0);
    }
    glGenFramebuffers(1, &cachefbo_);
    glGenTextures(1, &cachetexture_);
    glBindTexture(GL_TEXTURE_2D, cachetexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, fbw, fbh, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, cachefbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, cachetexture_, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        releasecache();
        return false;
    }
    cachewidth_ = fbw;
    cacheheight_ = fbh;
    cachevalid_ = false;
    return true;
}

void Overlay::releasecache() {
    if (cachefbo_ != 0) {
        glDeleteFramebuffers(1, &cachefbo_);
        glDeleteTextures(1, &cachetexture_);
    }
    cachefbo_ = cachetexture_ = 0;
    cachewidth_ = cacheheight_ = 0;
}

} // namespace app::display
