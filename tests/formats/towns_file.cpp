// The kept-towns file's writer and its one reader, as the web page uses them,
// for schema_test.py to hold against the published schema:
//   towns_file write   a JSON array of towns ({"name","notes","link"}) on
//                      stdin, read as the page reads its stored towns; the
//                      file the page exports of them on stdout
//   towns_file read    a file on stdin; exit 0 when it is read, else 1 with
//                      the refusal on stdout
#include <quillmere/formats/townsfile.h>

#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace quillmere::formats;

int write(const std::string &input)
{
    std::vector<Town> towns;
    for (TownRead &read : readTowns(input)) {
        if (!read.problem.empty()) {
            std::cerr << "towns_file: a town cannot be kept: " << read.problem << '\n';
            return 1;
        }
        towns.push_back(std::move(read.town));
    }
    quillmere::TextBuffer out;
    appendTownsFile(out, towns);
    std::cout << out.view();
    return 0;
}

int read(const std::string &input)
{
    const TownsFile file = readTownsFile(input);
    if (!file.refusal.empty()) {
        std::cout << file.refusal << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string_view command = argc == 2 ? argv[1] : "";
    if (command != "write" && command != "read") {
        std::cerr << "usage: towns_file write|read < input\n";
        return 2;
    }
    const std::string input(std::istreambuf_iterator<char>(std::cin), {});
    const int status = command == "write" ? write(input) : read(input);
    return std::cout.flush() ? status : 2;
}
