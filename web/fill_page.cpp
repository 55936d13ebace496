// Writes the engine's choices into the web page as it is served:
//   fill_page <template> <output>
// The choices are in the page before any script runs, so nothing moves when
// the engine loads, and their names and codes still come from one place, the
// engine's tables. Each choice offers @<PARAM>_LABEL@, @<PARAM>_RADIOS@ and
// @<PARAM>_OPTIONS@; the template picks the control. Any other @NAME@ is an
// error.
#include <quillmere/choices.h>
#include <quillmere/formats/escape.h>
#include <quillmere/formats/placeholders.h>
#include <quillmere/ruletables.h>
#include <quillmere/textbuffer.h>

#include <climits>
#include <cstdint>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The tables hold plain names, but a name is text, never markup.
std::string escaped(std::string_view text)
{
    quillmere::TextBuffer html;
    quillmere::formats::appendMarkup(html, text);
    return html.str();
}

std::string grouped(std::int64_t value)
{
    quillmere::TextBuffer out;
    out.putGrouped(value);
    return out.str();
}

// "Thorp (20-80)", "Small City (5001-12,000)", "Metropolis (25,001+)": as the
// window's buttons read, where only numbers of five digits or more are grouped.
std::string sizeCaption(std::size_t sizeIndex)
{
    const quillmere::PopulationRange range = quillmere::populationRange(sizeIndex);
    const auto number = [](std::int32_t value) {
        return value >= 10000 ? grouped(value) : std::to_string(value);
    };
    const std::string span = range.highest == INT_MAX
                                 ? number(range.lowest) + "+"
                                 : number(range.lowest) + "-" + number(range.highest);
    return std::string(quillmere::kSizeClasses[sizeIndex].name) + " (" + span + ")";
}

// What each code of a choice reads as in the page; code 0 first.
std::vector<std::string> captions(const quillmere::Choice &choice)
{
    const bool isSize = &choice == &quillmere::choice(quillmere::ChoiceKind::Size);
    std::vector<std::string> names{std::string(choice.randomName)};
    for (std::size_t i = 0; i < choice.names.size(); ++i)
        names.push_back(isSize ? sizeCaption(i) : std::string(choice.names[i]));
    return names;
}

std::string upper(std::string_view word)
{
    std::string name;
    for (const char c : word)
        name += static_cast<char>(c - 'a' + 'A');
    return name;
}

std::map<std::string, std::string> tableFacts()
{
    std::map<std::string, std::string> facts;
    for (const quillmere::Choice &choice : quillmere::kChoices) {
        const std::string param = escaped(choice.param);
        std::string radios;
        std::string options;
        const std::vector<std::string> names = captions(choice);
        for (std::size_t code = 0; code < names.size(); ++code) {
            const std::string value = std::to_string(code);
            const char *chosen = code == 0 ? " checked" : "";
            radios += "<label><input type=\"radio\" name=\"" + param + "\" value=\"" + value +
                      "\"" + chosen + "> " + escaped(names[code]) + "</label>\n";
            options += "<option value=\"" + value + "\"" + (code == 0 ? " selected" : "") + ">" +
                       escaped(names[code]) + "</option>\n";
        }
        const std::string prefix = upper(choice.param);
        facts[prefix + "_LABEL"] = escaped(choice.label);
        facts[prefix + "_RADIOS"] = radios;
        facts[prefix + "_OPTIONS"] = options;
    }
    facts["POP_LABEL"] = escaped(quillmere::kPopulationChoice.label);
    return facts;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: fill_page <template> <output>\n";
        return 2;
    }
    return quillmere::placeholders::fillFile(argv[1], argv[2], tableFacts(), "fill_page");
}
