#include "dialogtemplate.h"

#include "resource.h"

#include <array>

namespace quillmere {

namespace {

using enum ControlKind;
using namespace res;
namespace s = style;

// Every radio button is a tab stop of its own.
constexpr unsigned kRadio = s::TabStop;

constexpr std::array kSettlementControls{
    ControlTemplate{DefPushButton, IDC_GENERATE, "&Generate Town", 127, 6, 115, 14, s::TabStop,
                    "IDC_GENERATE"},
    ControlTemplate{AutoRadioButton, IDC_SIZE_RANDOM, "Random Town Size", 14, 14, 78, 10,
                    s::Group | kRadio, "IDC_SIZE_RANDOM"},
    ControlTemplate{AutoRadioButton, IDC_SIZE_THORP, "Thorp (20-80)", 14, 25, 59, 10, kRadio,
                    "IDC_SIZE_THORP"},
    ControlTemplate{AutoRadioButton, IDC_SIZE_HAMLET, "Hamlet (81-400)", 14, 37, 66, 10, kRadio,
                    "IDC_SIZE_HAMLET"},
    ControlTemplate{AutoRadioButton, IDC_SIZE_VILLAGE, "Village (401-900)", 14, 49, 69, 10, kRadio,
                    "IDC_SIZE_VILLAGE"},
    ControlTemplate{AutoRadioButton, IDC_SIZE_SMALLTOWN, "Small Town (901-2000)", 14, 61, 89, 10,
                    kRadio, "IDC_SIZE_SMALLTOWN"},
    ControlTemplate{AutoRadioButton, IDC_SIZE_LARGETOWN, "Large Town (2001-5000)", 14, 73, 94, 10,
                    kRadio, "IDC_SIZE_LARGETOWN"},
    ControlTemplate{AutoRadioButton, IDC_SIZE_SMALLCITY, "Small City (5001-12,000)", 14, 85, 92, 10,
                    kRadio, "IDC_SIZE_SMALLCITY"},
    ControlTemplate{AutoRadioButton, IDC_SIZE_LARGECITY, "Large City (12,001-25,000)", 14, 97, 99,
                    10, kRadio, "IDC_SIZE_LARGECITY"},
    ControlTemplate{AutoRadioButton, IDC_SIZE_METROPOLIS, "Metropolis (25,001+)", 14, 109, 80, 10,
                    kRadio, "IDC_SIZE_METROPOLIS"},
    ControlTemplate{PushButton, ID_OK, "E&xit", 295, 6, 60, 14, s::TabStop, "IDOK"},
    ControlTemplate{GroupBox, IDC_SIZE_FRAME, "Select Community Size", 7, 6, 108, 119, s::Group,
                    "IDC_SIZE_FRAME"},
    ControlTemplate{Edit, IDC_PROFILE, "", 10, 135, 350, 145,
                    s::MultiLine | s::VScroll | s::AutoVScroll | s::WantReturn | s::Border |
                        s::TabStop,
                    "IDC_PROFILE", 0, "Community profile"},
    ControlTemplate{DropList, IDC_ALIGNMENT, "", 129, 65, 125, 100,
                    s::Sort | s::VScroll | s::TabStop, "IDC_ALIGNMENT"},
    ControlTemplate{LeftText, kNoId, "Alignment", 127, 54, 34, 8, s::Group, "IDC_STATIC_ALIGNMENT",
                    IDC_ALIGNMENT},
    ControlTemplate{GroupBox, IDC_MIX_FRAME, "Racial Mix", 262, 23, 72, 75, s::Group,
                    "IDC_MIX_FRAME"},
    ControlTemplate{AutoRadioButton, IDC_MIX_RANDOM, "Random", 270, 35, 41, 10, s::Group | kRadio,
                    "IDC_MIX_RANDOM"},
    ControlTemplate{AutoRadioButton, IDC_MIX_ISOLATED, "Isolated", 270, 50, 40, 10, kRadio,
                    "IDC_MIX_ISOLATED"},
    ControlTemplate{AutoRadioButton, IDC_MIX_MIXED, "Mixed", 270, 65, 35, 10, kRadio,
                    "IDC_MIX_MIXED"},
    ControlTemplate{AutoRadioButton, IDC_MIX_INTEGRATED, "Integrated", 270, 80, 47, 10, kRadio,
                    "IDC_MIX_INTEGRATED"},
    ControlTemplate{DropList, IDC_POWERCENTER, "", 129, 94, 125, 65,
                    s::Sort | s::VScroll | s::TabStop, "IDC_POWERCENTER"},
    ControlTemplate{LeftText, kNoId, "Power Center", 127, 84, 43, 8, s::Group,
                    "IDC_STATIC_POWERCENTER", IDC_POWERCENTER},
    ControlTemplate{Edit, IDC_POPULATION, "", 129, 38, 123, 12,
                    s::Number | s::Right | s::AutoHScroll | s::Border | s::TabStop,
                    "IDC_POPULATION"},
    ControlTemplate{LeftText, kNoId, "Population (0 = Random)", 127, 28, 80, 8, s::Group,
                    "IDC_STATIC_POPULATION", IDC_POPULATION},
};

constexpr std::array kAboutControls{
    ControlTemplate{IconImage, kNoId, "", 14, 14, 20, 20, s::Sunken, "IDC_STATIC_ICON", 0,
                    "Quillmere icon"},
    ControlTemplate{LeftText, kNoId, "Quillmere Version 1.4", 40, 10, 119, 10,
                    s::Sunken | s::NoPrefix | s::Group, "IDC_STATIC_VERSION"},
    ControlTemplate{LeftText, kNoId, "\u00a9 2026 the\nQuillmere makers", 39, 25, 63, 17,
                    s::Sunken | s::Group, "IDC_STATIC_NOTICE"},
    ControlTemplate{DefPushButton, ID_OK, "OK", 165, 7, 45, 14, s::Group | s::TabStop, "IDOK"},
};

} // namespace

const DialogTemplate kSettlementTemplate{
    IDD_SETTLEMENT, "Quillmere", 367, 287, "Times New Roman", 8, kSettlementControls};

const DialogTemplate kAboutTemplate{IDD_ABOUT, "About Quillmere", 217, 55, "MS Sans Serif",
                                    8,         kAboutControls};

} // namespace quillmere
