#pragma once

#include "quillmere/dieroll.h"
#include "quillmere/generationrequest.h"
#include "quillmere/randomsource.h"
#include "quillmere/ruletables.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

class TextBuffer;

using ClassLevelTable = std::int32_t[kClassCount][kMaxLevel + 1];

struct RaceCounts
{
    std::int32_t humans = 0;
    std::int32_t halflings = 0;
    std::int32_t elves = 0;
    std::int32_t dwarves = 0;
    std::int32_t gnomes = 0;
    std::int32_t halfElves = 0;
    std::int32_t halfOrcs = 0;
    std::int32_t others = 0;
};

// One community profile: construct, call Generate once, read the text (or the
// accessors), discard.
class CSettlement
{
public:
    // Draws from the process-wide random source.
    CSettlement();
    // Draws from a source of the caller's own; it must outlive the generator.
    explicit CSettlement(RandomSource &random);
    virtual ~CSettlement();

    CSettlement(const CSettlement &) = delete;
    CSettlement &operator=(const CSettlement &) = delete;

    // The whole profile with CR LF line breaks, or the refusal message.
    std::string Generate(GenerationRequest request);

    // Puts commas between groups of three digits, in place. A leading minus
    // sign is kept in front.
    static void GroupThousands(std::string &strDigits);

    // The rule operations, usable one at a time.
    int RollDie(int nSides);
    int RollSizeClass();
    void SetSizeClass(int nSize);
    void SetSizeFromPopulation(int nPopulation);
    void SetAlignment(int nAlignment);
    void RollAlignment();
    void ChoosePowerCenter(int nPowerCenter);
    std::string BuildClassRoster();

    // When set, every die drawn is appended to *log with what it decided.
    void setRollLog(std::vector<DieRoll> *log) { m_pRollLog = log; }

    // The record after Generate, for front ends that render it themselves.
    const std::string &sizeName() const { return m_strSize; }
    std::int32_t population() const { return m_nPopulation; }
    const std::string &powerCenter() const { return m_strPowerCenter; }
    const std::string &alignment() const { return m_strAlignment; }
    std::int32_t goldPieceLimit() const { return m_nGoldPieceLimit; }
    std::int64_t readyCash() const { return m_nReadyCash; }
    std::string_view racialMixName() const;
    RaceCounts races() const;
    std::int32_t guards() const { return m_nGuards; }
    std::int32_t militia() const { return m_nMilitia; }
    // Empty when there is no sheriff.
    std::string_view sheriffClass() const;
    std::int32_t sheriffLevel() const { return m_nSheriff; }
    std::int32_t levelCount(CharacterClass c, int nLevel) const;
    // A class's counts indexed by level; index 0 is unused and 0.
    std::span<const std::int32_t, kMaxLevel + 1> levelCounts(CharacterClass c) const
    {
        return m_nLevelCount[classIndex(c)];
    }
    bool classPresent(CharacterClass c) const { return m_bClassPresent[classIndex(c)]; }

protected:
    std::string m_strSize;
    std::string m_strPowerCenter;
    std::string m_strAlignment;
    std::int32_t m_nGoldPieceLimit = 0;
    std::int32_t m_nPowerModifier = 0;
    std::int32_t m_nGuards = 0;
    std::int32_t m_nMilitia = 0;
    std::int32_t m_nCommunityModifier = 0;
    std::int32_t m_nPopulation = 0;
    double m_dPopulation = 0;
    bool m_bClassPresent[kClassCount] = {};
    std::int64_t m_nReadyCash = 0;
    std::int32_t m_nHumans = 0;
    std::int32_t m_nHalflings = 0;
    std::int32_t m_nElves = 0;
    std::int32_t m_nDwarves = 0;
    std::int32_t m_nGnomes = 0;
    std::int32_t m_nHalfElves = 0;
    std::int32_t m_nHalfOrcs = 0;
    std::int32_t m_nOthers = 0;
    ClassLevelTable m_nLevelCount = {};
    std::int32_t m_nSheriff = 0; // SheriffKind until the roster, then the level
    std::string m_strSheriff;

    void drawSheriffKind();
    void setRaceCounts(std::int32_t nRacialMix);
    // BuildClassRoster's work, written after the text the caller already holds.
    void writeClassRoster(TextBuffer &out);

private:
    struct HighestLevels;

    void writeReportHead(TextBuffer &out) const;
    HighestLevels rollHighestLevels();
    void explainHighestLevels(const HighestLevels &highest, std::size_t nFirstRoll);
    std::int32_t fillPyramids(const HighestLevels &highest,
                              std::uint32_t (&nFilledLevels)[kClassCount]);
    void appointSheriff(const HighestLevels &highest);
    void shareOutRemainder(std::int32_t nHeadCount, std::uint32_t (&nFilledLevels)[kClassCount]);
    void writeRosterLines(TextBuffer &out, const std::uint32_t (&nFilledLevels)[kClassCount]);
    void explainLast(std::string_view purpose, std::string effect);

    RandomSource *m_pRandom;
    std::vector<DieRoll> *m_pRollLog = nullptr;
    const RacialMixRow *m_pRacialMix = nullptr; // set by Generate
    const SheriffKindRow *m_pSheriffKind =
        nullptr; // set by the roster, which overwrites m_nSheriff
};

} // namespace quillmere
