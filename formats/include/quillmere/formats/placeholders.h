#pragma once

// Filling a template's @NAME@ placeholders from a program's own tables: the
// one way the documentation and the web page are written from them.

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

namespace quillmere::placeholders {

using Facts = std::map<std::string, std::string>;

// Replaces each @NAME@; false (after saying which) for a name not in facts,
// so that a misspelt one cannot reach a user.
inline bool fill(std::string &text, const Facts &facts, std::string_view tool)
{
    std::size_t from = 0;
    while ((from = text.find('@', from)) != std::string::npos) {
        const std::size_t end = text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ_", from + 1);
        if (end == std::string::npos || end == from + 1 || text[end] != '@') {
            ++from;
            continue;
        }
        const std::string name = text.substr(from + 1, end - from - 1);
        const auto fact = facts.find(name);
        if (fact == facts.end()) {
            std::cerr << tool << ": no value for @" << name << "@\n";
            return false;
        }
        text.replace(from, end + 1 - from, fact->second);
        from += fact->second.size();
    }
    return true;
}

// Reads the template, fills it and writes the output; the exit status.
inline int fillFile(const char *templatePath, const char *outputPath, const Facts &facts,
                    std::string_view tool)
{
    std::ifstream in(templatePath, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    if (!in) {
        std::cerr << tool << ": cannot read " << templatePath << "\n";
        return 1;
    }
    std::string text = content.str();
    if (!fill(text, facts, tool))
        return 1;

    std::ofstream out(outputPath, std::ios::binary);
    out << text;
    if (!out.flush()) {
        std::cerr << tool << ": cannot write " << outputPath << "\n";
        return 1;
    }
    return 0;
}

} // namespace quillmere::placeholders
