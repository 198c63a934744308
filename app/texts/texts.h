// Every text the user reads, by key, in every language the demo speaks:
// one table per language (app/texts/*.cpp), each entry tagged with its key
// so that a table with a key missing or out of order does not compile.
// Texts may hold placeholders {1}...{9}, filled by fill(); numbers go into
// them already written by localnumber() (numbers.h).
//
// Not here, and the same in every language: the window title (scene.h),
// the keys' names ("Up", "Down", "Left", "Right", "1"), units and symbols.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace app {

enum class Text : std::size_t {
    // The drawn panels' titles; the page's region and table are named so too.
    readouttitle,
    toolstitle,
    // The readout's labels and words.
    distance,
    speed,
    energy,
    semimajoraxis,
    eccentricity,
    periapsis,
    apoapsis,
    period,
    lastkick,
    time,
    stepspersecond,
    bound,
    escaping,
    // The banners.
    collisionbanner,
    escapebanner,
    // The legend along the bottom edge: the kicks in pairs, reset, the
    // mouse and the panel.
    legendpair,
    legendreset,
    legendmouse,
    legendpanel,
    // What each command does, on its button's second line and in the
    // legend, in the order of keys.h; then reset.
    prograde,
    retrograde,
    inward,
    outward,
    reset,
    // The teaching tools' controls, as the page's controls and the
    // announcements name them (panelcontrols.h).
    controlup,
    controldown,
    controlleft,
    controlright,
    controlreset,
    wholeorbit,
    pause,
    controlstep,
    fullspeed,
    quarterspeed,
    sixteenthspeed,
    fourtimesspeed,
    sixteentimesspeed,
    previewkicks,
    projectortheme,
    vectors,
    energyview,
    // The drawn panel's own words.
    resume,
    step,
    speedrow,
    arrowscales,
    previewkick,
    previewperiapsis,
    previewapoapsis,
    falls,
    escapes,
    energytitle,
    kinetic,
    potential,
    total,
    openorbit,
    charttitle,
    language,
    // The marker at the edge of the view, for a body out of it.
    markerdistance,
    // The picture's help: the check boxes that fold the colour key and the
    // legend; the legend and the banners' ends for a touch screen; the
    // colour key's title and its entries.
    keyview,
    legendview,
    legendtouch,
    collisionbannertouch,
    escapebannertouch,
    keytitle,
    keyorbit,
    keytrail,
    keykick,
    keypreviews,
    keygoals,
    keycentral,
    keytest,
    // The About entry (the licences' own texts are not translated).
    about,
    abouttitle,
    aboutlicence,
    aboutclose,
    // Goals: the check box and the next goal, the goals' sentences, the
    // progress and the score; what the live region says of them.
    goalsview,
    nextgoal,
    goaltitle,
    goalowntitle,
    goalfarside,
    goalnearside,
    goaltwiceperiod,
    goalcomeback,
    goalescape,
    goalsmallcircle,
    goalwidecircle,
    goalcustom,
    goaltarget,
    goalnow,
    goalescapetarget,
    goalmet,
    goalnotmet,
    goalused,
    goalpar,
    goalholding,
    goalreachedone,
    goalreachedmany,
    goalcollided,
    saidgoal,
    // Only in the page's HTML, in the browser's own fonts, from here on:
    // the overlay's fonts leave out the glyphs of the keys starting with
    // "said", "link" and "page" (cmake/textglyphs.py), but those of what
    // Describe says, which its plate in the picture draws too.
    // What the page's live region says.
    saidkick,
    saidup,
    saiddown,
    saidleft,
    saidright,
    saidkicks,
    saidkickslast,
    saidpaused,
    saidrunning,
    saidreset,
    saidstillfrozen,
    saidspeed,
    linkcopied,
    linktoolong,
    // The page round the picture (shell.html).
    pagescene,
    pagedescription,
    pagelinknotice,
    pagereplaying,
    pageclosenotice,
    pagecopylink,
    pagelinkfield,
    pagenowebgl2,
    pagecannotdraw,
    pagecontextlost,
    pagestopped,
    pageoutofmemory,
    pagenotices,
    // Embedding in a course page, and a moment on the desktop.
    aboutmoment,
    pageembednotice,
    // Sound: the drawn panel's words, then what the live region says.
    soundview,
    softer,
    louder,
    hearpreviews,
    nosounddevice,
    saidvolume,
    saidpreviewtones,
    // Describe, the screen summary, the change sentences and the view's
    // buttons. Drawn: the Describe button and the heading of the view's
    // buttons; the rest only in the page's HTML.
    describe,
    turnzoom,
    pageturnleft,
    pageturnright,
    pageturnup,
    pageturndown,
    pagezoomin,
    pagezoomout,
    saidwhereout,
    saidwherein,
    saidwherefrozen,
    saidwherecircular,
    saidlistsep,
    saidnearperiapsis,
    saidnearapoapsis,
    saidorbitclosed,
    saidorbitopen,
    saidtimerunning,
    saidtimestopped,
    saidviewson,
    saidnoviews,
    saidrose,
    saidfell,
    saidstays,
    saidfromto,
    saidnowopen,
    saidstaysopen,
    saidpartsep,
    saidend,
    pagesummary,
    pagesummaryplay,
    pagesummarycontrols,
    pagesummarydetails,
    pagesummaryhint,
    pageplaypreviews,
    pageplayvectors,
    pagehintpreview,
    pagehintreset,
    pagehintperiapsis,
    pagehintapoapsis,
    pagekeysummary,
    count
};

inline constexpr std::size_t textcount = static_cast<std::size_t>(Text::count);

struct TextEntry {
    Text key;
    const char *text; // UTF-8
};
using TextTable = std::array<TextEntry, textcount>;

// Whether every entry holds a text and stands at its key's place.
constexpr bool complete(const TextTable &table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (static_cast<std::size_t>(table[i].key) != i || table[i].text == nullptr ||
            table[i].text[0] == '\0') {
            return false;
        }
    }
    return true;
}

enum class Language : std::size_t { en, es, de, fr, zh, qps, count };
inline constexpr std::size_t languagecount = static_cast<std::size_t>(Language::count);

struct LanguageInfo {
    Language id;
    const char *code;      // as asked for: ?lang=de, LANGUAGE=de
    const char *tag;       // the page's lang attribute
    const char *name;      // in the language itself, as the menus list it
    const char *shortname; // on the drawn panel's buttons
    char decimal;          // the decimal separator
    bool offered;          // listed in the menus (the pseudo-language is not)
};

inline constexpr std::array<LanguageInfo, languagecount> languages{{
    {Language::en, "en", "en", "English", "EN", '.', true},
    {Language::es, "es", "es", "Español", "ES", ',', true},
    {Language::de, "de", "de", "Deutsch", "DE", ',', true},
    {Language::fr, "fr", "fr", "Français", "FR", ',', true},
    {Language::zh, "zh", "zh-Hans", "中文（简体）", "中文", '.', true},
    // Every English text about 40 % longer and accented, to show where a
    // longer translation would not fit.
    {Language::qps, "qps", "qps-ploc", "Pseudo", "QPS", ',', false},
}};

inline const LanguageInfo &languageinfo(Language l) {
    return languages[static_cast<std::size_t>(l) % languagecount];
}

// The table of a real language; the pseudo-language has none (it is made
// from English).
const TextTable *texttable(Language l);

// The language every text is looked up in; English at start.
Language language();
void setlanguage(Language l);

// The text of `key` in `l`, or the current language; English where a
// language lacks it.
const char *text(Text key, Language l);
const char *text(Text key);

// `key`'s text with {1}, {2}... replaced by `args` in order; a placeholder
// with no argument is left as it is.
std::string fill(Text key, std::initializer_list<std::string_view> args);

// Whether `text` at `i` starts a placeholder {1}...{9}.
bool placeholderat(std::string_view text, std::size_t i);

// The pseudo-language's version of an English text: letters accented, a
// few more letters, placeholders and "###" identifiers kept as they are.
std::string pseudotext(std::string_view english);

} // namespace app
