#include "settlementapp.h"

namespace {

quillmere::CSettlementApp theApp;

} // namespace

int main(int argc, char *argv[])
{
    return quillmere::runApplication(theApp, argc, argv);
}
