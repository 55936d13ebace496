// Writes the bash completion of quillmere-cli from its template, filling in
// the options and the names each one takes from the program's own table, so
// that the completion never offers a name the program refuses.
//   make_completion <template> <output>
#include <quillmere/cli/commandline.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

void replace(std::string &text, std::string_view placeholder, const std::string &with)
{
    const std::size_t at = text.find(placeholder);
    if (at != std::string::npos)
        text.replace(at, placeholder.size(), with);
}

std::string joined(const std::vector<std::string> &words, std::string_view separator)
{
    std::string text;
    for (const std::string &word : words)
        text += (text.empty() ? "" : std::string(separator)) + word;
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: make_completion <template> <output>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream script;
    script << in.rdbuf();
    if (!in) {
        std::cerr << "make_completion: cannot read " << argv[1] << "\n";
        return 1;
    }

    std::vector<std::string> options;
    std::vector<std::string> numbers; // value options without names
    std::string cases;
    for (const quillmere::cli::OptionWords &option : quillmere::cli::optionWords()) {
        options.emplace_back(option.option);
        if (!option.takesValue)
            continue;
        if (option.words.empty()) {
            numbers.emplace_back(option.option);
            continue;
        }
        cases += "        " + std::string(option.option) + ")\n";
        cases += "            COMPREPLY=($(compgen -W '" + joined(option.words, " ") +
                 "' -- \"$cur\"))\n";
        cases += "            return\n            ;;\n";
    }
    // A number has no names to offer, and no file name fits either.
    if (!numbers.empty())
        cases += "        " + joined(numbers, " | ") + ")\n            return\n            ;;\n";
    if (!cases.empty())
        cases.pop_back(); // the template's line ends the last case

    std::string text = script.str();
    replace(text, "@VALUE_CASES@", cases);
    replace(text, "@OPTIONS@", joined(options, " "));
    std::ofstream out(argv[2], std::ios::binary);
    out << text;
    if (!out.flush()) {
        std::cerr << "make_completion: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
