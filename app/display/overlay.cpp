#include "overlay.h"

#include "app/lesson.h"
#include "app/palette.h"
#include "app/scene.h"

#include <glad/gl.h>
// glad's header comes first so GLFW does not pull in the system's GL header.
#include <GLFW/glfw3.h>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <imgui.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

extern const unsigned char uifont[];
extern const std::size_t uifont_size;

namespace app::display {

namespace {

// Numbers change four times a second, steady enough to read aloud; a kick
// or a reset shows at once.
constexpr double refreshinterval = 0.25;
constexpr float basefontsize = 20.0F;

ImVec4 imcolour(const sim::Colour &c, float alpha = 1.0F) {
    return {c.r, c.g, c.b, alpha};
}

const ImVec4 panelbackground = imcolour(palette::panel);
const ImVec4 textcolour = imcolour(palette::text);
const ImVec4 dimtext = imcolour(palette::dimtext);
const ImU32 labelcolour = ImGui::ColorConvertFloat4ToU32(imcolour(palette::apsislabel));
// A dark backing keeps the labels legible where they cross the trail.
const ImU32 labelbacking = ImGui::ColorConvertFloat4ToU32(imcolour(palette::panel, 0.8F));

// A label with its backing, its left edge a little right of `at`.
void label(ImDrawList *draw, ImVec2 at, const char *text) {
    const float size = ImGui::GetFontSize();
    const ImVec2 pos{at.x + size * 0.5F, at.y - size * 0.5F};
    const ImVec2 extent = ImGui::CalcTextSize(text);
    const float pad = size * 0.15F;
    draw->AddRectFilled({pos.x - pad, pos.y - pad},
                        {pos.x + extent.x + pad, pos.y + extent.y + pad}, labelbacking, pad);
    draw->AddText(pos, labelcolour, text);
}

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

// Text on a plate, placed so that `pivot` (fractions of its size) falls on
// `at`: the legend and the banners.
void plate(ImDrawList *draw, ImVec2 at, ImVec2 pivot, const std::string &text, float fontscale,
           ImU32 background, ImU32 colour) {
    const ImGuiStyle &style = ImGui::GetStyle();
    const float fontsize = ImGui::GetFontSize() * fontscale;
    // Wrapped where the window is too narrow for one line (large text on a
    // small screen).
    const float wrap = ImGui::GetIO().DisplaySize.x - 4 * style.WindowPadding.x;
    const ImVec2 extent =
        ImGui::GetFont()->CalcTextSizeA(fontsize, FLT_MAX, wrap, text.c_str(), nullptr);
    const ImVec2 size{extent.x + 2 * style.WindowPadding.x, extent.y + 2 * style.WindowPadding.y};
    const ImVec2 min{std::round(at.x - size.x * pivot.x), std::round(at.y - size.y * pivot.y)};
    const ImVec2 max{min.x + size.x, min.y + size.y};
    draw->AddRectFilled(min, max, background);
    if (style.WindowBorderSize > 0.0F) {
        draw->AddRect(min, max, ImGui::GetColorU32(ImGuiCol_Border), 0.0F, 0,
                      style.WindowBorderSize);
    }
    draw->AddText(ImGui::GetFont(), fontsize,
                  {min.x + style.WindowPadding.x, min.y + style.WindowPadding.y}, colour,
                  text.c_str(), nullptr, wrap);
}

ImU32 u32(const sim::Colour &c) {
    return ImGui::ColorConvertFloat4ToU32(imcolour(c));
}

} // namespace

Overlay::~Overlay() {
    if (initialised_) {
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

    if (!ImGui_ImplGlfw_InitForOpenGL(window, true) || !ImGui_ImplOpenGL3_Init("#version 330")) {
        ImGui::DestroyContext();
        return false;
    }
    window_ = window;
    initialised_ = true;
    return true;
}

// Large, sharp text for projectors: the font is rasterised at the screen's
// scale, not magnified afterwards. Uses only what every Dear ImGui since
// 1.86 offers: the renderer's device objects (the font texture among them)
// are made afresh by its next frame after a restart.
void Overlay::setscale(float scale) {
    const bool restart = scale_ > 0.0F;
    if (restart) {
        ImGui_ImplOpenGL3_Shutdown();
    }
    scale_ = scale;
    ImGuiIO &io = ImGui::GetIO();
    io.Fonts->Clear();
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0394, 0x0394, 0x03B5, 0x03B5,
                                     0x2013, 0x2014, 0x2212, 0x2212, 0};
    io.Fonts->AddFontFromMemoryTTF(const_cast<unsigned char *>(uifont),
                                   static_cast<int>(uifont_size), basefontsize * scale, &config,
                                   ranges);

    ImGuiStyle &style = ImGui::GetStyle();
    style = ImGuiStyle();
    ImGui::StyleColorsDark(&style);
    style.ScaleAllSizes(scale);
    style.WindowRounding = 0.0F;
    style.Colors[ImGuiCol_WindowBg] = panelbackground;
    style.Colors[ImGuiCol_Text] = textcolour;
    style.Colors[ImGuiCol_TitleBg] = {0.10F, 0.14F, 0.28F, 1.0F};
    style.Colors[ImGuiCol_TitleBgActive] = {0.10F, 0.14F, 0.28F, 1.0F};
    style.Colors[ImGuiCol_TitleBgCollapsed] = {0.10F, 0.14F, 0.28F, 0.9F};
    if (restart) {
        ImGui_ImplOpenGL3_Init("#version 330");
    }
}

bool Overlay::wantsmouse() const {
    return initialised_ && ImGui::GetIO().WantCaptureMouse;
}

void Overlay::refresh(const sim::OrbitElements &el, bool frozen, double now,
                      double stepspersecond) {
    if (!initialised_) {
        return;
    }
    if (now >= nextrefresh_ || lesson.revision != lessonrevision_) {
        // Asking for the scale can cost a call to the window system: only
        // at these moments, so a new screen shows within a quarter second.
        float xscale = 1.0F, yscale = 1.0F;
        glfwGetWindowContentScale(window_, &xscale, &yscale);
        const float scale = std::clamp(std::max(xscale, yscale), 1.0F, 4.0F);
        if (scale != scale_) {
            setscale(scale);
            ++revision_;
        }
        Readout fresh = makereadout(el, lesson, stepspersecond, frozen);
        nextrefresh_ = now + refreshinterval;
        lessonrevision_ = lesson.revision;
        auto same = [](const std::vector<ReadoutLine> &a, const std::vector<ReadoutLine> &b) {
            return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                              [](const ReadoutLine &x, const ReadoutLine &y) {
                                  return x.label == y.label && x.value == y.value;
                              });
        };
        if (!same(fresh.lines, readout_.lines) || fresh.frozen != readout_.frozen ||
            fresh.escaping != readout_.escaping) {
            readout_ = std::move(fresh);
            ++revision_;
        }
    }
}

void Overlay::draw(const glm::mat4 &viewproj, const sim::OrbitElements &el, bool frozen) {
    if (!initialised_ || scale_ == 0.0F) {
        return;
    }

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();

    const float pad = ImGui::GetStyle().WindowPadding.x;
    ImGui::SetNextWindowPos({pad, pad}, ImGuiCond_FirstUseEver);
    ImGui::Begin("Orbit of the test body", nullptr,
                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
    const float panelright = ImGui::GetWindowPos().x + ImGui::GetWindowSize().x;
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
    // Everything else goes into the panel's own list of drawing commands:
    // each further list would cost a software rasteriser a pass over the
    // whole frame (it must finish what it has before the renderer refills
    // its vertex buffer).
    ImDrawList *draw = ImGui::GetWindowDrawList();
    ImGui::End();
    draw->PushClipRectFullScreen();

    // The legend along the bottom edge.
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    plate(draw, {size.x * 0.5F, size.y - pad}, {0.5F, 1.0F}, legend, 1.0F, u32(palette::panel),
          u32(palette::dimtext));

    // Periapsis and apoapsis of the predicted orbit.
    if (!frozen && markapsides(el)) {
        if (auto p = toscreen(viewproj, sim::periapsispoint(el, sim::m2.pos))) {
            label(draw, *p, "periapsis");
        }
        if (auto apo = sim::apoapsispoint(el, sim::m2.pos)) {
            if (auto p = toscreen(viewproj, *apo)) {
                label(draw, *p, "apoapsis");
            }
        }
    }

    // Banners, centred in the free width right of the panel, near the top.
    const ImVec2 bannerat{(std::min(panelright, size.x * 0.5F) + size.x) * 0.5F, size.y * 0.04F};
    if (readout_.frozen) {
        plate(draw, bannerat, {0.5F, 0.0F}, collisionbanner, 1.25F, u32(palette::collision),
              u32(palette::collisiontext));
    } else if (readout_.escaping && !toscreen(viewproj, sim::m3.pos)) {
        plate(draw, bannerat, {0.5F, 0.0F}, escapebanner, 1.25F, u32(palette::escape),
              u32(palette::escapetext));
    }
    draw->PopClipRect();

    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace app::display
