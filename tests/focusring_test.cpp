// The focus ring lies along the edge of a control of the panel: in each
// theme it stands out against the panel and against the control's edge in
// each state it is drawn in, in the overlay's style (Dear ImGui's dark or
// light colours under the palette's own), as WCAG 1.4.11
// asks of a focus indicator.
#include "app/scene/contrast.h"
#include "app/scene/palette.h"

#include <gtest/gtest.h>
#include <imgui.h>

using namespace app;

TEST(FocusRingTest, StandsOutAgainstThePanelAndEveryControl) {
    for (const Theme theme : {Theme::dark, Theme::projector}) {
        const Palette &p = palette(theme);
        ImGuiStyle style;
        if (p.light) {
            ImGui::StyleColorsLight(&style);
        } else {
            ImGui::StyleColorsDark(&style);
        }
        auto onpanel = [&](ImGuiCol which) {
            const ImVec4 c = style.Colors[which];
            return over({c.x, c.y, c.z}, c.w, p.panel);
        };
        const struct {
            const char *what;
            sim::Colour colour;
        } cases[] = {
            {"the panel", p.panel},
            {"button", onpanel(ImGuiCol_Button)},
            {"button drawn pressed (the chosen speed)", p.chosen},
            {"check box", p.checkbox},
        };
        for (const auto &c : cases) {
            EXPECT_GE(contrast(p.focusring, c.colour), 3.0)
                << c.what << (theme == Theme::dark ? ", dark" : ", projector");
        }
    }
}
