#pragma once

// Resource numbers of the program: dialog templates, controls, icon, strings
// and the system-menu command. Kept identical to the Windows numbering so the
// version resource, the templates and any tool that reads them agree.
namespace quillmere::res {

inline constexpr int kNoId = -1; // a control nothing refers to

inline constexpr int IDD_ABOUT = 100;
inline constexpr int IDD_SETTLEMENT = 102;
inline constexpr int IDI_TOWN = 128;

inline constexpr int IDS_ABOUTMENU = 101;
inline constexpr int IDS_ALIGNMENT_FIRST = 102; // 102..111, list position 0..9
inline constexpr int IDS_ALIGNMENT_LAST = 111;
inline constexpr int IDS_POWERCENTER_FIRST = 112; // 112..116, list position 0..4
inline constexpr int IDS_POWERCENTER_LAST = 116;

// System-menu commands must leave the low four bits free for the platform.
inline constexpr unsigned IDM_SHOWABOUT = 0x0010;

// IDOK and IDCANCEL, named apart from the <windows.h> macros.
inline constexpr int ID_OK = 1;
inline constexpr int ID_CANCEL = 2;

inline constexpr int IDC_SIZE_RANDOM = 1005;
inline constexpr int IDC_SIZE_THORP = 1006;
inline constexpr int IDC_SIZE_HAMLET = 1007;
inline constexpr int IDC_SIZE_VILLAGE = 1008;
inline constexpr int IDC_SIZE_SMALLTOWN = 1009;
inline constexpr int IDC_SIZE_LARGETOWN = 1010;
inline constexpr int IDC_SIZE_SMALLCITY = 1011;
inline constexpr int IDC_SIZE_LARGECITY = 1012;
inline constexpr int IDC_SIZE_METROPOLIS = 1013;
inline constexpr int IDC_GENERATE = 1015;
inline constexpr int IDC_SIZE_FRAME = 1018;
inline constexpr int IDC_PROFILE = 1025;
inline constexpr int IDC_ALIGNMENT = 1031;
inline constexpr int IDC_MIX_FRAME = 1037;
inline constexpr int IDC_MIX_RANDOM = 1039;
inline constexpr int IDC_MIX_ISOLATED = 1040;
inline constexpr int IDC_MIX_MIXED = 1041;
inline constexpr int IDC_MIX_INTEGRATED = 1042;
inline constexpr int IDC_POWERCENTER = 1045;
inline constexpr int IDC_POPULATION = 1046;

} // namespace quillmere::res
