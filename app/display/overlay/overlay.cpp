#include "app/display/overlay/overlay.h"

#include "app/display/layoutrecord.h"
#include "app/display/overlay/overlaycache.h"
#include "app/display/overlay/overlaypanels.h"
#include "app/display/window.h"
#include "app/scene/palette.h"
#include "app/texts/textfit.h"

#include <algorithm>
#include <cmath>
#include <imgui.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>
#include <optional>
#include <utility>
#include <vector>

// Made at build time from the text tables: the fonts cut down to the glyphs
// the texts use, and those glyphs' ranges.
extern const unsigned char uifont[];
extern const std::size_t uifont_size;
extern const unsigned char uicjkfont[];
extern const std::size_t uicjkfont_size;
extern const ImWchar uiglyphranges[];

namespace app::display {

namespace {

#ifdef __EMSCRIPTEN__
constexpr const char *glslversion = "#version 300 es"; // WebGL 2
#else
constexpr const char *glslversion = "#version 330";
#endif

// The moving labels' plates as last drawn, for the tests' record.
std::vector<NamedArea> movingplates;

} // namespace

Overlay::Overlay() = default;

Overlay::~Overlay() {
    if (initialised_) {
        delete moving_;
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
    // The panel's keyboard focus is the program's own (app/controls/panelkeys.h):
    // Dear ImGui's keyboard navigation stays off, so the arrows only kick.
    io.ConfigFlags &= ~ImGuiConfigFlags_NavEnableKeyboard;

    if (!ImGui_ImplGlfw_InitForOpenGL(window, true) || !ImGui_ImplOpenGL3_Init(glslversion)) {
        ImGui::DestroyContext();
        return false;
    }
    window_ = window;
    moving_ = new ImDrawList(ImGui::GetDrawListSharedData());
    cache_ = std::make_unique<OverlayCache>();
    initialised_ = true;
    return true;
}

// Large, sharp text for projectors: the font is rasterised at the screen's
// scale and the theme's size, not magnified afterwards; the style takes the
// theme's colours. Uses only what every Dear ImGui since 1.86 offers: the
// renderer's device objects (the font texture among them) are made afresh
// by its next frame after a restart.
void Overlay::setscale(float scale) {
    const bool restart = scale_ > 0.0F;
    if (restart) {
        ImGui_ImplOpenGL3_Shutdown();
    }
    scale_ = scale;
    ImGuiIO &io = ImGui::GetIO();
    const Palette &colours = palette(theme_);
    io.Fonts->Clear();
    // Every language's glyphs at once, so a switch of language needs no
    // new atlas: DejaVu Sans, then the Chinese font for what it lacks.
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;
    io.Fonts->AddFontFromMemoryTTF(const_cast<unsigned char *>(uifont),
                                   static_cast<int>(uifont_size), colours.textsize * scale, &config,
                                   uiglyphranges);
    ImFontConfig merged = config;
    merged.MergeMode = true;
    io.Fonts->AddFontFromMemoryTTF(const_cast<unsigned char *>(uicjkfont),
                                   static_cast<int>(uicjkfont_size), colours.textsize * scale,
                                   &merged, uiglyphranges);

    ImGuiStyle &style = ImGui::GetStyle();
    style = ImGuiStyle();
    if (colours.light) {
        ImGui::StyleColorsLight(&style);
    } else {
        ImGui::StyleColorsDark(&style);
    }
    style.ScaleAllSizes(scale);
    style.WindowRounding = 0.0F;
    style.Colors[ImGuiCol_WindowBg] = imcolour(colours.panel);
    style.Colors[ImGuiCol_Text] = imcolour(colours.text);
    style.Colors[ImGuiCol_TitleBg] = imcolour(colours.titlebar);
    style.Colors[ImGuiCol_TitleBgActive] = imcolour(colours.titlebar);
    style.Colors[ImGuiCol_TitleBgCollapsed] = imcolour(colours.titlebar, 0.9F);
    style.Colors[ImGuiCol_FrameBg] = imcolour(colours.checkbox);
    style.Colors[ImGuiCol_CheckMark] = imcolour(colours.checkmark);
    style.Colors[ImGuiCol_ButtonActive] = imcolour(colours.chosen);
    if (restart) {
        ImGui_ImplOpenGL3_Init(glslversion);
    }
}

void Overlay::releasedrawing() {
    if (initialised_) {
        ImGui_ImplOpenGL3_Shutdown(); // its font texture is made again by the next frame
        cache_.reset();
    }
}

void Overlay::restoredrawing() {
    if (initialised_) {
        ImGui_ImplOpenGL3_Init(glslversion);
        cache_ = std::make_unique<OverlayCache>();
    }
}

bool Overlay::wantsmouse() const {
    return initialised_ && ImGui::GetIO().WantCaptureMouse;
}

void Overlay::follow(const FrameView &frame) {
    if (!initialised_) {
        return;
    }
    if (frame.pixelscale != scale_) {
        setscale(frame.pixelscale);
        ++scalerevision_;
    }
    if (frame.numbers != nullptr) {
        numbersrevision_ = frame.numbers->revision;
    }
}

OverlayView Overlay::view(const FrameView &frame, unsigned long long inputevents) const {
    OverlayView v;
    v.panels = frame;
    v.fbwidth = frame.width;
    v.fbheight = frame.height;
    v.inputevents = inputevents;
    v.revision = revision();
    v.refreshes = frame.numbers != nullptr ? frame.numbers->taken : 0;
    v.frozen = frame.frozen;
    v.labels = frame.labels;
    return v;
}

void Overlay::draw(const FrameView &frame, unsigned long long inputevents) {
    if (!initialised_ || scale_ == 0.0F) {
        return;
    }
    if (frame.theme != theme_) {
        theme_ = frame.theme;
        setscale(scale_); // the theme's colours and text size
    }
    // Dear ImGui's frame, and the comparison of its output with the cache's,
    // cost more than copying the cached picture: they are skipped while
    // nothing they show can have changed. The labels that move at every
    // frame are drawn on their own, under the panels, either way.
    if (!redraw_.due(view(frame, inputevents), cache_->holds(frame.width, frame.height))) {
        drawmoving(frame, ImGui::GetDrawData());
        cache_->copy();
        return;
    }

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();
    clearmisfits(); // what this frame lays out
    const OverlayAreas areas = drawpanels(frame);
    layout_ = laidout(areas);
    notelayout(areas);
    ImGui::Render();
    drawmoving(frame, ImGui::GetDrawData());
    cache_->present(ImGui::GetDrawData(), areas);
}

float Overlay::legendtop() const {
    return layout_.height > 0.0F ? layout_.legendtop / layout_.height : 1.0F;
}

void Overlay::drawmoving(const FrameView &frame, const ImDrawData *last) {
    drawmovinglabels(frame, layout_, moving_, movingplates);
    notemovingplates(movingplates);
    if (last == nullptr || moving_->VtxBuffer.Size == 0) {
        return;
    }
    ImDrawList *lists[] = {moving_};
    drawlists(*last, lists, 1);
}

} // namespace app::display
