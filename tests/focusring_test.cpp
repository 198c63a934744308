// The focus ring lies along the edge of a control of the panel: it stands
// out against the panel and against the control's edge in each state it is
// drawn in, in the overlay's style (Dear ImGui's dark colours on the palette's
// panel), as WCAG 1.4.11 asks of a focus indicator.
#include "app/palette.h"

#include <gtest/gtest.h>
#include <imgui.h>

using namespace app::palette;

TEST(FocusRingTest, StandsOutAgainstThePanelAndEveryControl) {
    ImGuiStyle style;
    ImGui::StyleColorsDark(&style);
    auto onpanel = [&style](ImGuiCol which) {
        const ImVec4 c = style.Colors[which];
        return over({c.x, c.y, c.z}, c.w, panel);
    };
    const struct {
        const char *what;
        ImGuiCol colour;
    } cases[] = {
        {"button", ImGuiCol_Button},
        {"button drawn pressed (Resume, the chosen speed)", ImGuiCol_ButtonActive},
        {"check box", ImGuiCol_FrameBg},
    };
    EXPECT_GE(contrast(focusring, panel), 3.0);
    for (const auto &c : cases) {
        EXPECT_GE(contrast(focusring, onpanel(c.colour)), 3.0) << c.what;
    }
}
