// The class roster: highest levels, level pyramids, the sheriff and the
// level-1 shares of the rest of the population.
#include "quillmere/settlement.h"

#include "rolleffect.h"

#include <quillmere/profiletext.h>
#include <quillmere/textbuffer.h>

#include <algorithm>
#include <string>
#include <utility>

namespace quillmere {

// What the class dice decided, before the pyramids are built on it.
struct CSettlement::HighestLevels
{
    int nRaw[kClassCount];   // die + modifiers, boosts applied
    int nLevel[kClassCount]; // nRaw held to 0..20
    bool bRangerBoost = false;
    bool bDruidBoost = false;
};

namespace {

constexpr std::size_t at(CharacterClass c)
{
    return static_cast<std::size_t>(classIndex(c));
}

std::int32_t shareOf(std::int32_t nRemainder, double dShare)
{
    // Plain double multiply and truncation; no wider intermediate.
    return static_cast<std::int32_t>(static_cast<double>(nRemainder) * dShare);
}

} // namespace

std::string CSettlement::BuildClassRoster()
{
    rollClassRoster();
    TextBuffer text;
    writeRosterText(text, profile(), "\r\n");
    return text.str();
}

void CSettlement::rollClassRoster()
{
    std::fill(std::begin(m_bClassPresent), std::end(m_bClassPresent), false);
    for (auto &row : m_nLevelCount)
        std::fill(std::begin(row), std::end(row), 0);
    std::fill(std::begin(m_nFilledLevels), std::end(m_nFilledLevels), 0u);

    const std::size_t nFirstRoll = m_pRollLog ? m_pRollLog->size() : 0;
    const HighestLevels highest = rollHighestLevels();
    if (m_pRollLog)
        explainHighestLevels(highest, nFirstRoll);

    const std::int32_t nHeadCount = fillPyramids(highest);
    appointSheriff(highest);
    shareOutRemainder(nHeadCount);

    for (std::size_t c = 0; c < kClassCount; ++c)
        m_bClassPresent[c] = m_nFilledLevels[c] != 0;
}

void CSettlement::setLevelCount(CharacterClass c, int nLevel, std::int32_t nCount)
{
    m_nLevelCount[at(c)][nLevel] = nCount;
    if (nCount > 0)
        m_nFilledLevels[at(c)] |= 1u << nLevel;
}

CSettlement::HighestLevels CSettlement::rollHighestLevels()
{
    HighestLevels highest;
    for (std::size_t c = 0; c < kClassCount; ++c)
        highest.nRaw[c] = RollDie(kClasses[c].die) + m_nCommunityModifier + kClasses[c].bonus;

    if (m_nCommunityModifier < kSmallCommunityModifierBelow) {
        highest.bRangerBoost = RollDie(100) < kBoostRollBelow;
        if (highest.bRangerBoost)
            highest.nRaw[at(CharacterClass::Ranger)] += kRangerBoost;
        highest.bDruidBoost = RollDie(100) < kBoostRollBelow;
        if (highest.bDruidBoost)
            highest.nRaw[at(CharacterClass::Druid)] = kDruidBoostedLevel;
    }

    for (std::size_t c = 0; c < kClassCount; ++c)
        highest.nLevel[c] = std::clamp(highest.nRaw[c], 0, kMaxLevel);
    return highest;
}

void CSettlement::explainHighestLevels(const HighestLevels &highest, std::size_t nFirstRoll)
{
    for (std::size_t c = 0; c < kClassCount; ++c) {
        const bool bRangerRule = highest.bRangerBoost && c == at(CharacterClass::Ranger);
        const bool bDruidRule = highest.bDruidBoost && c == at(CharacterClass::Druid);
        DieRoll &roll = (*m_pRollLog)[nFirstRoll + c];
        roll.purpose = kClasses[c].name;
        roll.effect = signedTerm(m_nCommunityModifier);
        if (kClasses[c].bonus != 0)
            roll.effect += signedTerm(kClasses[c].bonus);
        if (bRangerRule)
            roll.effect += signedTerm(kRangerBoost);
        if (!bDruidRule) {
            roll.effect += " = ";
            roll.effect += std::to_string(highest.nRaw[c]);
        }
        if (bRangerRule)
            roll.effect += " (small-community boost)";
        if (bDruidRule) {
            roll.effect += ", replaced by ";
            roll.effect += std::to_string(kDruidBoostedLevel);
            roll.effect += " (small-community boost)";
        }
        roll.effect += " -> highest level ";
        roll.effect += std::to_string(highest.nLevel[c]);
    }
    if (m_nCommunityModifier < kSmallCommunityModifierBelow) {
        // " -> below 6: Ranger + 10", " -> below 6: Druid at level 10"
        const std::string below = " -> below " + std::to_string(kBoostRollBelow) + ": ";
        const std::string_view rangerName = classRow(CharacterClass::Ranger).name;
        const std::string_view druidName = classRow(CharacterClass::Druid).name;
        DieRoll &ranger = (*m_pRollLog)[nFirstRoll + kClassCount];
        ranger.purpose = std::string(rangerName) + " boost";
        ranger.effect = highest.bRangerBoost
                            ? below + std::string(rangerName) + signedTerm(kRangerBoost)
                            : " -> no boost";
        DieRoll &druid = (*m_pRollLog)[nFirstRoll + kClassCount + 1];
        druid.purpose = std::string(druidName) + " boost";
        druid.effect = highest.bDruidBoost ? below + std::string(druidName) + " at level " +
                                                 std::to_string(kDruidBoostedLevel)
                                           : " -> no boost";
    }
}

std::int32_t CSettlement::fillPyramids(const HighestLevels &highest)
{
    std::int32_t nHeadCount = 0;
    for (std::size_t c = 0; c < kClassCount; ++c) {
        std::int32_t nCount = 1;
        for (int nLevel = highest.nLevel[c]; nLevel > kClasses[c].pyramidFloor; nLevel /= 2) {
            setLevelCount(static_cast<CharacterClass>(c), nLevel, nCount);
            nHeadCount += nCount;
            nCount *= 2;
        }
    }
    return nHeadCount;
}

void CSettlement::appointSheriff(const HighestLevels &highest)
{
    // The sheriff takes a class's highest level; he is not counted anywhere.
    const SheriffKindRow &kind = sheriffKindRow(m_nSheriff);
    m_nSheriff = highest.nLevel[at(kind.levelClass)] / kind.levelDivisor;
    if (m_nSheriff >= 1) {
        m_strSheriff += std::to_string(m_nSheriff);
        m_sheriffClass = kind.levelClass;
    } else {
        m_strSheriff = "No Sheriff";
    }
}

void CSettlement::shareOutRemainder(std::int32_t nHeadCount)
{
    std::int32_t nAdept = 0;
    std::int32_t nExpert = 0;
    std::int32_t nNoble = 0;
    std::int32_t nWarrior = 0;
    std::int32_t nCommoner = 0;
    // A remainder of 0 or below leaves every share at 0 (the Commoner share
    // would be the negative remainder, which is then raised to 0).
    const std::int64_t nExcess = static_cast<std::int64_t>(m_nPopulation) - nHeadCount;
    if (nExcess > 0) {
        auto nRemainder = static_cast<std::int32_t>(nExcess);
        nCommoner = shareOf(nRemainder, kCommonerShare);
        nRemainder -= nCommoner;
        if (nRemainder > 0) {
            nWarrior = shareOf(nRemainder, kWarriorShare);
            nRemainder -= nWarrior;
        }
        if (nRemainder > 0) {
            nExpert = shareOf(nRemainder, kExpertShare);
            nRemainder -= nExpert;
        }
        if (nRemainder == 1) {
            nNoble = 1;
            nRemainder = 0;
        } else if (nRemainder > 1) {
            nNoble = nRemainder / 2;
            nAdept = nRemainder / 2;
            nRemainder -= nNoble + nAdept;
        }
        nCommoner += nRemainder;
    }
    const std::pair<CharacterClass, std::int32_t> shares[] = {
        {CharacterClass::Adept, nAdept},
        {CharacterClass::Expert, nExpert},
        {CharacterClass::Noble, nNoble},
        {CharacterClass::Warrior, nWarrior},
        {CharacterClass::Commoner, nCommoner}};
    for (const auto &[cls, nShare] : shares)
        setLevelCount(cls, 1, nShare);
}

} // namespace quillmere
