#include "app/display/layoutrecord.h"

#include "app/display/panel/panel.h"
#include "app/display/probe.h"
#include "app/frame/sceneplaces.h"
#include "app/texts/textfit.h"

#include <array>
#include <cstdio>
#include <imgui.h>

namespace app::display {

namespace {

std::vector<NamedArea> panels, labels, moving;
OverlayArea free;

void number(std::string &out, float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
    out += text;
}

void numbers(std::string &out, std::initializer_list<float> vs) {
    out += '[';
    bool first = true;
    for (const float v : vs) {
        if (!first) {
            out += ',';
        }
        first = false;
        number(out, v);
    }
    out += ']';
}

void rect(std::string &out, const OverlayArea &a) {
    numbers(out, {a.x0, a.y0, a.x1, a.y1});
}

void named(std::string &out, const char *key,
           std::initializer_list<const std::vector<NamedArea> *> lists) {
    out += "\"";
    out += key;
    out += "\":[";
    bool first = true;
    for (const std::vector<NamedArea> *list : lists) {
        for (const NamedArea &a : *list) {
            out += first ? "" : ",";
            first = false;
            out += "{\"name\":\"";
            out += a.name; // names are the program's own: no quotes in them
            out += "\",\"rect\":";
            rect(out, a.area);
            out += '}';
        }
    }
    out += ']';
}

void points(std::string &out, const char *key, const std::vector<glm::vec2> &ps, float k) {
    out += ",\"";
    out += key;
    out += "\":[";
    for (std::size_t i = 0; i < ps.size(); ++i) {
        out += i > 0 ? "," : "";
        numbers(out, {ps[i].x * k, ps[i].y * k});
    }
    out += ']';
}

// `text` as a JSON string.
void quoted(std::string &out, const std::string &text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

} // namespace

void notelayout(const OverlayAreas &areas) {
    if (probing()) {
        panels = areas.namedpanels;
        labels = areas.namedlabels;
        free = areas.free;
    }
}

void notemovingplates(const std::vector<NamedArea> &plates) {
    if (probing()) {
        moving = plates;
    }
}

std::string layoutrecord(const FrameView &frame) {
    // The scene is placed in the drawing area's pixels, the overlay in its
    // window's coordinates (fewer on a dense screen).
    const ImVec2 size =
        ImGui::GetCurrentContext() != nullptr ? ImGui::GetIO().DisplaySize : ImVec2{0.0F, 0.0F};
    const float k =
        frame.width > 0 && size.x > 0.0F ? size.x / static_cast<float>(frame.width) : 1.0F;
    const ScenePlaces scene = sceneplaces(frame);
    std::string out = "{\"width\":";
    number(out, size.x);
    out += ",\"height\":";
    number(out, size.y);
    out += ",\"free\":";
    rect(out, free);
    out += ',';
    named(out, "panels", {&panels});
    out += ',';
    named(out, "labels", {&labels, &moving});
    out += ",\"bodies\":[";
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
        const ScreenDisc &b = scene.bodies[i];
        static constexpr std::array<const char *, 3> names{"m1", "central body", "test body"};
        out += i > 0 ? ",{\"name\":\"" : "{\"name\":\"";
        out += b.sphere < names.size() ? names[b.sphere] : "body";
        out += "\",\"at\":";
        numbers(out, {b.at.x * k, b.at.y * k, b.radius * k});
        out += '}';
    }
    out += ']';
    points(out, "orbit", scene.orbit, k);
    points(out, "arrow", scene.arrow, k);
    points(out, "goals", scene.goals, k);
    out += ",\"focus\":";
    const ControlSpots &spots = controlspots();
    if (frame.panelfocus >= 0 && static_cast<std::size_t>(frame.panelfocus) < spots.at.size() &&
        spots.at[static_cast<std::size_t>(frame.panelfocus)].shown) {
        const std::size_t i = static_cast<std::size_t>(frame.panelfocus);
        const ControlSpot &c = spots.at[i];
        out += "{\"id\":\"";
        out += panelcontrols[i].id;
        out += "\",\"rect\":";
        numbers(out, {c.x0, c.y0, c.x1, c.y1});
        out += '}';
    } else {
        out += "null";
    }
    out += ",\"controls\":{";
    bool first = true;
    for (std::size_t i = 0; i < spots.at.size(); ++i) {
        if (spots.at[i].shown && panelcontrols[i].group != PanelGroup::languages) {
            out += first ? "\"" : ",\"";
            first = false;
            out += panelcontrols[i].id;
            out += "\":";
            numbers(out, {spots.at[i].x, spots.at[i].y});
        }
    }
    out += "},\"order\":[";
    for (std::size_t i = 0; i < panelcontrols.size(); ++i) {
        out += i > 0 ? ",\"" : "\"";
        out += panelcontrols[i].id;
        out += '"';
    }
    out += "],\"misfits\":[";
    first = true;
    for (const Misfit &m : misfits()) {
        out += first ? "" : ",";
        first = false;
        quoted(out, m.text);
    }
    out += "]}";
    return out;
}

} // namespace app::display
