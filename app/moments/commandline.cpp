/*
 * Turns the program's arguments into a CommandLine, or into one line saying what is wrong with
 * them. readcommandline walks the arguments once; option recognises a name and value fetches what
 * belongs to it, moving the index on when that is the next argument. The loop ends at the first
 * error, and whatever was read before it is then thrown away, so a caller sees either an error or
 * settings, not both.
 */
#include "app/moments/commandline.h"

#include "app/texts/language.h"

namespace app {

const char *const commandlinehelp =
    "Usage: orbital-kick [--moment TEXT] [--lang CODE]\n"
    "What a velocity kick does to an orbit: the arrow keys kick, 1 resets.\n"
    "\n"
    "  --moment TEXT  start at a moment: TEXT as it follows ?m= in a link\n"
    "                 made by the page's Copy link, such as\n"
    "                 \"k=120u,300d;s=450;p=1;r=1;v=1000\"\n"
    "  --lang CODE    the language: en, es, de, fr or zh\n"
    "  --help         this help\n"
    "\n"
    "A command line that cannot be read is said in one line, with exit status 2.\n";

namespace {

// The option's value: after '=' or the next argument.
std::optional<std::string_view> value(const std::vector<std::string_view> &args, std::size_t &i,
                                      std::string_view name) {
    // With "--lang=de" this returns "de" and leaves i alone; with "--lang", "de" it steps i onto
    // "de" so that the loop does not read it again as an option. "--lang=" gives an empty text,
    // which is not the same as nullopt, the value missing altogether.
    const std::string_view arg = args[i];
    if (arg.size() > name.size() && arg[name.size()] == '=') {
        return arg.substr(name.size() + 1);
    }
    if (i + 1 < args.size()) {
        return args[++i];
    }
    return std::nullopt;
}

// The character after the name has to be '=', so "--moments" is not taken for "--moment".
bool option(std::string_view arg, std::string_view name) {
    return arg == name ||
           (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=');
}

} // namespace

CommandLine readcommandline(const std::vector<std::string_view> &args) {
    CommandLine c;
    bool momentseen = false, langseen = false;
    for (std::size_t i = 0; i < args.size() && c.error.empty(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Help does not end the loop, so an unknown argument after --help still makes the
            // whole line an error.
            c.help = true;
        } else if (option(arg, "--moment")) {
            const std::optional<std::string_view> text = value(args, i, "--moment");
            if (momentseen) {
                c.error = "--moment is given twice";
            } else if (!text) {
                // The next argument is taken as the value whatever it looks like: "--moment
                // --lang" hands "--lang" to parsemoment, which refuses it. This message is for a
                // --moment that ends the line.
                c.error = "--moment needs a moment's text, as it follows ?m= in a link";
            } else if (!(c.moment = parsemoment(*text))) {
                c.error = "--moment: not a moment's text (as it follows ?m= in a link, within "
                          "its limits)";
            }
            momentseen = true;
        } else if (option(arg, "--lang")) {
            const std::optional<std::string_view> tag = value(args, i, "--lang");
            // A missing or malformed tag becomes nullopt here, so the one test of l below covers
            // it together with an unknown language.
            const std::optional<Language> l =
                tag && welltag(*tag) ? findlanguage(*tag) : std::nullopt;
            if (langseen) {
                c.error = "--lang is given twice";
            } else if (!l || !languageinfo(*l).offered) {
                c.error = "--lang: no such language (en, es, de, fr or zh)";
            }
            c.language = l;
            langseen = true;
        } else {
            c.error = "unknown argument (orbital-kick --help lists them)";
        }
    }
    // Settings may already be filled in when a later argument fails, and c.language is assigned
    // even for a language that is not offered, so they are cleared here.
    if (!c.error.empty()) {
        c.moment.reset();
        c.language.reset();
        c.help = false;
    }
    return c;
}

} // namespace app
