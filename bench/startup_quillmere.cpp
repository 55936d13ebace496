// The real program's start-up, with a probe that reports once the main
// dialog is on screen.
#include "startupprobe.h"

#include "settlementapp.h"

namespace {

class ProbedApp : public quillmere::CSettlementApp
{
public:
    bool InitInstance() override
    {
        StartupProbe probe;
        return CSettlementApp::InitInstance();
    }
};

ProbedApp theApp;

} // namespace

int main(int argc, char *argv[])
{
    return quillmere::runApplication(theApp, argc, argv);
}
