#pragma once

#include "quillmere/ruletables.h"

#include <array>
#include <span>
#include <string_view>

// The parts names are made of, as data. A given name is a start, sometimes a
// middle, and an end; a family name is two halves joined. Starts begin a
// word and end on a vowel or a soft consonant, middles are consonant-vowel
// syllables and ends open on a consonant, so any three read aloud easily.
namespace quillmere::names {

using Parts = std::span<const std::string_view>;

inline constexpr std::array<std::string_view, 24> kHumanStarts{
    "A",  "Be", "Co", "Da", "E",  "Fe", "Ga", "Ha", "I",   "Jo",  "Ka", "Le",
    "Ma", "Ne", "Os", "Pe", "Ro", "Sa", "Te", "Wy", "Ada", "Bra", "Ce", "Tho"};
inline constexpr std::array<std::string_view, 10> kHumanMiddles{"ri", "la", "ve", "do", "ma",
                                                                "li", "re", "na", "ti", "so"};
inline constexpr std::array<std::string_view, 22> kHumanEnds{
    "n",   "ra", "th",   "ric", "na",   "lyn", "mond", "bert", "da", "win", "ssa",
    "lan", "la", "mund", "nor", "dric", "ren", "mer",  "ton",  "sa", "lda", "rick"};
inline constexpr std::array<std::string_view, 26> kHumanFamilyFirsts{
    "Ash",   "Black", "Brook", "Cart",   "Cold", "Fair", "Fen",   "Fletch", "Gold",
    "Green", "Hale",  "Hart",  "Hay",    "Iron", "Lang", "Mar",   "Mill",   "North",
    "Oak",   "Red",   "Stone", "Thatch", "Wake", "West", "White", "Wood"};
inline constexpr std::array<std::string_view, 18> kHumanFamilySeconds{
    "well", "dale", "wood", "ley",  "field", "ford",  "ham",   "lock",   "man",
    "more", "son",  "by",   "wick", "combe", "worth", "ridge", "bourne", "hill"};

inline constexpr std::array<std::string_view, 18> kHalflingStarts{
    "Bi", "Po", "Me", "Ro", "Fe", "Wi", "Ta", "Mi", "Do",
    "Li", "Pe", "Sa", "Hu", "Ca", "Ni", "Tu", "Mo", "Ru"};
inline constexpr std::array<std::string_view, 6> kHalflingMiddles{"li", "ri", "pi",
                                                                  "do", "mo", "bi"};
inline constexpr std::array<std::string_view, 18> kHalflingEnds{
    "bo", "ppy",  "lo",  "sie",  "ddy", "nnie", "mble", "co",   "tty",
    "ly", "nkin", "rry", "bbin", "lla", "dge",  "ggle", "ffin", "mmy"};
inline constexpr std::array<std::string_view, 20> kHalflingFamilyFirsts{
    "Apple", "Barley", "Bramble", "Butter",  "Clover", "Fern", "Hazel",
    "Honey", "Kettle", "Mead",    "Nettle",  "Pipe",   "Plum", "Puddle",
    "Quill", "Reed",   "Sugar",   "Thistle", "Under",  "Warm"};
inline constexpr std::array<std::string_view, 14> kHalflingFamilySeconds{
    "bottom", "bank", "burrow", "dew", "field", "foot", "hill",
    "hollow", "kin",  "leaf",   "pot", "shire", "top",  "wick"};

inline constexpr std::array<std::string_view, 22> kElfStarts{
    "Ae",  "Ela", "Fae", "Gala", "Ilia", "Lae",  "Mira", "Nae", "Oro", "Quella", "Rhae",
    "Sae", "Tha", "Vae", "Ye",   "Ara",  "Cele", "Eli",  "Ila", "Lia", "Sylva",  "Thia"};
inline constexpr std::array<std::string_view, 10> kElfMiddles{"la", "ri",  "the", "na", "ve",
                                                              "li", "sha", "ra",  "ni", "lo"};
inline constexpr std::array<std::string_view, 20> kElfEnds{
    "l",   "nor",  "riel", "ndil", "th",  "wen", "lass", "ras", "nae", "lien",
    "ril", "thas", "wyn",  "dor",  "sse", "mir", "rion", "nna", "dil", "lith"};
inline constexpr std::array<std::string_view, 18> kElfFamilyFirsts{
    "Ama", "Eve", "Gala", "Ilu", "Liad", "Mela", "Nai",  "Ola",  "Sil",
    "Tal", "Ula", "Vael", "Yla", "Auri", "Cae",  "Ethe", "Fira", "Lore"};
inline constexpr std::array<std::string_view, 14> kElfFamilySeconds{
    "dor",  "nthal", "sar",    "thiel", "lanor", "quen", "ven",
    "riel", "nyth",  "mithas", "sae",   "linde", "thyr", "wynn"};

inline constexpr std::array<std::string_view, 20> kDwarfStarts{
    "Bo",  "Da",   "Du",  "Ga",  "Go",  "Ha", "Ka", "Ko", "Mo", "Nor",
    "Tho", "Thra", "Bra", "Dro", "Gru", "Hi", "Ke", "Ru", "Ve", "Bru"};
inline constexpr std::array<std::string_view, 6> kDwarfMiddles{"ri", "ga", "do", "mu", "ra", "ki"};
inline constexpr std::array<std::string_view, 20> kDwarfEnds{
    "rin",  "rek", "ldur", "rgrim", "nda", "din",  "rak", "lda",  "rn", "mli",
    "rgun", "dra", "k",    "rim",   "sta", "ggar", "nir", "lgra", "rm", "dun"};
inline constexpr std::array<std::string_view, 20> kDwarfFamilyFirsts{
    "Anvil", "Axe",     "Bronze", "Coal", "Copper", "Deep", "Flint",  "Forge", "Granite", "Hammer",
    "Iron",  "Mithral", "Oak",    "Ore",  "Rock",   "Rune", "Shield", "Stone", "Tin",     "Under"};
inline constexpr std::array<std::string_view, 14> kDwarfFamilySeconds{
    "beard", "brow",   "delve",  "fist",     "forge", "hand", "heart",
    "helm",  "mantle", "shaper", "splitter", "vein",  "ward", "bellow"};

inline constexpr std::array<std::string_view, 18> kGnomeStarts{
    "Bi", "Fi", "Ni", "Pi",  "Ti",  "Zo",  "Ba", "Ga", "Wa",
    "Je", "Ro", "Ka", "Sni", "Fro", "Qui", "Bo", "Di", "Eli"};
inline constexpr std::array<std::string_view, 8> kGnomeMiddles{"bbi", "ppi", "zzi", "ndo",
                                                               "mbe", "li",  "ki",  "ro"};
inline constexpr std::array<std::string_view, 18> kGnomeEnds{
    "x",  "mble", "bble", "ckle",  "nkin", "zz", "wick", "sel",  "dget",
    "lo", "nna",  "ppa",  "tchet", "mo",   "na", "bin",  "ttle", "wix"};
inline constexpr std::array<std::string_view, 18> kGnomeFamilyFirsts{
    "Brass", "Cog",  "Fizz",  "Gear",    "Glimmer", "Nim",    "Pock",   "Quick",  "Sprocket",
    "Spark", "Tink", "Twist", "Whistle", "Wizzle",  "Bubble", "Button", "Copper", "Dapple"};
inline constexpr std::array<std::string_view, 12> kGnomeFamilySeconds{
    "bolt",   "bottle", "gadget", "nose",  "pocket", "spring",
    "sprock", "top",    "whirl",  "wheel", "wright", "wit"};

inline constexpr std::array<std::string_view, 20> kHalfElfStarts{
    "Ae",  "Ca", "Da", "El",  "Fa", "Ga", "Ila", "Ke", "La",  "Mae",
    "Nia", "Re", "Sa", "Tae", "Va", "Wi", "Ara", "Be", "Cae", "Lio"};
inline constexpr std::array<std::string_view, 8> kHalfElfMiddles{"la", "ri",  "ve", "na",
                                                                 "li", "the", "ro", "me"};
inline constexpr std::array<std::string_view, 18> kHalfElfEnds{
    "n",   "ra",  "wen", "ric", "lin", "th",  "lan", "dra", "ssa",
    "mir", "len", "ron", "sia", "ver", "nna", "el",  "rin", "dal"};

inline constexpr std::array<std::string_view, 18> kHalfOrcStarts{
    "Gro", "Ka", "Mo",  "Tho", "Ru", "Gu", "Bru", "Dra", "Ha",
    "Kru", "Ma", "Sho", "U",   "Vo", "Zu", "Gra", "O",   "Ya"};
inline constexpr std::array<std::string_view, 6> kHalfOrcMiddles{"ga", "ru", "ka",
                                                                 "mo", "zu", "go"};
inline constexpr std::array<std::string_view, 18> kHalfOrcEnds{
    "sk", "g",   "rk", "mak",  "th", "kk",  "zag", "rg", "sh",
    "ga", "mra", "nk", "dush", "ra", "gul", "ka",  "rz", "ruk"};
inline constexpr std::array<std::string_view, 16> kHalfOrcFamilyFirsts{
    "Ash", "Bone", "Broken", "Crag",  "Dust",    "Grim", "Iron",  "Gore",
    "Red", "Scar", "Skull",  "Storm", "Thunder", "Wolf", "Black", "Stone"};
inline constexpr std::array<std::string_view, 12> kHalfOrcFamilySeconds{
    "tusk", "jaw", "fist", "hide", "howl", "maw", "eye", "back", "axe", "brow", "tooth", "claw"};

// Others: every people the racial mix does not name, so sounds from no one
// of the tables above.
inline constexpr std::array<std::string_view, 18> kOtherStarts{
    "Ix",  "Ke",  "Ny",  "Qa",  "Sy", "Ul", "Vy", "Xa", "Za",
    "Ori", "Esh", "Amu", "Tzi", "Ye", "Ka", "Sa", "Ro", "Ja"};
inline constexpr std::array<std::string_view, 8> kOtherMiddles{"ra", "shi", "vo", "ka",
                                                               "zu", "mi",  "te", "ly"};
inline constexpr std::array<std::string_view, 16> kOtherEnds{
    "th",  "nix", "rix", "qua", "ssk", "lim", "vex", "zar",
    "mun", "ssa", "tal", "rhe", "nyx", "kai", "sul", "ra"};

inline constexpr std::array<std::string_view, 16> kOtherFamilyFirsts{
    "Ash", "Dusk", "Far", "Sand", "Sea", "Star", "Sun", "Wind",
    "Ka",  "Mo",   "Ny",  "Qu",   "Sha", "Te",   "Va",  "Zo"};
inline constexpr std::array<std::string_view, 12> kOtherFamilySeconds{
    "walker", "singer", "rider", "reth", "vahn", "kesh",
    "mir",    "zul",    "ari",   "teth", "vos",  "rahn"};

struct RaceNames
{
    Race race;
    std::string_view person; // one of the race, as a person's line names it
    Parts starts;
    Parts middles;
    int middlePercent; // how many given names in a hundred take a middle
    Parts ends;
    // A family name is the first half and the second joined; a race whose
    // halves are empty borrows the family names of the race in borrowFrom.
    Parts familyFirsts;
    Parts familySeconds;
    Race borrowFrom;
};

// Index is raceIndex, in the order of kRaceNames.
inline constexpr std::array<RaceNames, kRaceCount> kRaceNameParts{{
    {Race::Humans, "Human", kHumanStarts, kHumanMiddles, 25, kHumanEnds, kHumanFamilyFirsts,
     kHumanFamilySeconds, Race::Humans},
    {Race::Halflings, "Halfling", kHalflingStarts, kHalflingMiddles, 15, kHalflingEnds,
     kHalflingFamilyFirsts, kHalflingFamilySeconds, Race::Halflings},
    {Race::Elves, "Elf", kElfStarts, kElfMiddles, 40, kElfEnds, kElfFamilyFirsts, kElfFamilySeconds,
     Race::Elves},
    {Race::Dwarves, "Dwarf", kDwarfStarts, kDwarfMiddles, 15, kDwarfEnds, kDwarfFamilyFirsts,
     kDwarfFamilySeconds, Race::Dwarves},
    {Race::Gnomes, "Gnome", kGnomeStarts, kGnomeMiddles, 30, kGnomeEnds, kGnomeFamilyFirsts,
     kGnomeFamilySeconds, Race::Gnomes},
    // A half-elf takes a human family's name, or an elven one.
    {Race::HalfElves,
     "Half-Elf",
     kHalfElfStarts,
     kHalfElfMiddles,
     25,
     kHalfElfEnds,
     {},
     {},
     Race::Humans},
    {Race::HalfOrcs, "Half-Orc", kHalfOrcStarts, kHalfOrcMiddles, 15, kHalfOrcEnds,
     kHalfOrcFamilyFirsts, kHalfOrcFamilySeconds, Race::HalfOrcs},
    {Race::Others, "Outlander", kOtherStarts, kOtherMiddles, 35, kOtherEnds, kOtherFamilyFirsts,
     kOtherFamilySeconds, Race::Others},
}};

constexpr const RaceNames &raceNames(Race race)
{
    return kRaceNameParts[raceIndex(race)];
}

// A town's name is a first part and a second joined ("Ash" and "ford"), set
// in one of the patterns.
inline constexpr std::array<std::string_view, 48> kTownFirsts{
    "Alder", "Ash",  "Barrow", "Beck", "Birch", "Black",  "Bram",  "Bright", "Brock", "Cinder",
    "Clay",  "Cold", "Crow",   "Dun",  "Elder", "Elm",    "Fair",  "Fern",   "Fox",   "Frost",
    "Glen",  "Gold", "Grey",   "Hart", "Hazel", "Heron",  "Holly", "Kings",  "Lark",  "Linden",
    "Marsh", "Mill", "Moss",   "Oak",  "Otter", "Pike",   "Raven", "Red",    "Rush",  "Salt",
    "Shep",  "Stan", "Stone",  "Swan", "Thorn", "Willow", "Wolf",  "Wren"};
inline constexpr std::array<std::string_view, 34> kTownSeconds{
    "bridge", "brook", "bury",  "by",    "combe", "cross", "dale",   "den", "field",
    "ford",   "gate",  "ham",   "haven", "holm",  "hope",  "hurst",  "ley", "low",
    "marsh",  "mere",  "mouth", "ridge", "stead", "stow",  "thorpe", "ton", "vale",
    "wall",   "water", "well",  "wick",  "wold",  "wood",  "worth"};

struct TownPattern
{
    int weight; // rows are drawn in proportion to it
    std::string_view before;
    std::string_view after;
};
inline constexpr std::array<TownPattern, 9> kTownPatterns{{
    {60, "", ""}, // Ashford
    {5, "Upper ", ""},
    {5, "Lower ", ""},
    {5, "Old ", ""},
    {4, "Little ", ""},
    {6, "", " Cross"},
    {6, "", " Green"},
    {5, "", " Hollow"},
    {4, "", " End"},
}};

// No name has one of these as a word, compared without regard to case:
// real-world insults, and words a reader or a file format takes for
// something other than a name.
inline constexpr std::array<std::string_view, 32> kRefusedWords{
    "arse",  "ass",       "bitch",   "cock", "cunt", "dick",  "fag",    "fuck",
    "nazi",  "piss",      "rape",    "shit", "slut", "twat",  "wank",   "whore",
    "error", "false",     "nan",     "no",   "none", "null",  "off",    "on",
    "true",  "undefined", "unnamed", "yes",  "god",  "satan", "hitler", "jesus"};

} // namespace quillmere::names
