// Prints one freshly generated profile.
#include <quillmere/settlement.h>

#include <ctime>
#include <iostream>

int main()
{
    quillmere::processRandomSource().srand(static_cast<std::uint32_t>(std::time(nullptr)));
    std::string text = quillmere::CSettlement().Generate({});
    std::string lf;
    for (char c : text)
        if (c != '\r')
            lf += c;
    std::cout << lf << '\n';
}
