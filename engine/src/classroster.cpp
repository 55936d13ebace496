// The class roster: highest levels, level pyramids, the sheriff and the
// level-1 shares of the rest of the population.
#include "quillmere/settlement.h"

#include "textwriter.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace quillmere {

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
    TextWriter text;
    writeClassRoster(text);
    return text.str();
}

void CSettlement::writeClassRoster(TextWriter &out)
{
    std::fill(std::begin(m_bClassPresent), std::end(m_bClassPresent), false);
    for (auto &row : m_nLevelCount)
        std::fill(std::begin(row), std::end(row), 0);

    const std::size_t nFirstRoll = m_pRollLog ? m_pRollLog->size() : 0;
    int nHighest[kClassCount];
    for (std::size_t c = 0; c < kClassCount; ++c)
        nHighest[c] = RollDie(kClasses[c].die) + m_nCommunityModifier + kClasses[c].bonus;

    bool bRangerBoost = false;
    bool bDruidBoost = false;
    if (m_nCommunityModifier < kSmallCommunityModifierBelow) {
        bRangerBoost = RollDie(100) < kBoostRollBelow;
        if (bRangerBoost)
            nHighest[at(CharacterClass::Ranger)] += kRangerBoost;
        if (m_pRollLog)
            explainLast("Ranger boost", bRangerBoost ? " -> below 6: Ranger + 10" : " -> no boost");
        bDruidBoost = RollDie(100) < kBoostRollBelow;
        if (bDruidBoost)
            nHighest[at(CharacterClass::Druid)] = kDruidBoostedLevel;
        if (m_pRollLog)
            explainLast("Druid boost",
                        bDruidBoost ? " -> below 6: Druid at level 10" : " -> no boost");
    }

    // Bit L of a class's mask is set when its level L holds anyone, so the
    // text visits only filled levels instead of testing all twenty.
    std::uint32_t nFilledLevels[kClassCount] = {};
    std::int32_t nHeadCount = 0;
    for (std::size_t c = 0; c < kClassCount; ++c) {
        const int nRaw = nHighest[c];
        nHighest[c] = nRaw > kMaxLevel ? kMaxLevel : nRaw < 1 ? 0 : nRaw;
        std::int32_t nCount = 1;
        for (int nLevel = nHighest[c]; nLevel > kClasses[c].pyramidFloor; nLevel /= 2) {
            m_nLevelCount[c][nLevel] = nCount;
            nFilledLevels[c] |= 1u << nLevel;
            nHeadCount += nCount;
            nCount *= 2;
        }
        if (m_pRollLog) {
            DieRoll &roll = (*m_pRollLog)[nFirstRoll + c];
            roll.purpose = kClasses[c].name;
            const bool bDruidRule = bDruidBoost && c == at(CharacterClass::Druid);
            roll.effect = signedTerm(m_nCommunityModifier);
            if (kClasses[c].bonus != 0)
                roll.effect += signedTerm(kClasses[c].bonus);
            if (bRangerBoost && c == at(CharacterClass::Ranger))
                roll.effect += signedTerm(kRangerBoost);
            if (!bDruidRule) {
                roll.effect += " = ";
                roll.effect += std::to_string(nRaw);
            }
            if (bRangerBoost && c == at(CharacterClass::Ranger))
                roll.effect += " (small-community boost)";
            if (bDruidRule)
                roll.effect += ", replaced by 10 (small-community boost)";
            roll.effect += " -> highest level ";
            roll.effect += std::to_string(nHighest[c]);
        }
    }

    // The sheriff takes a class's highest level; he is not counted anywhere.
    m_pSheriffKind = &sheriffKindRow(m_nSheriff);
    m_nSheriff = nHighest[at(m_pSheriffKind->levelClass)] / m_pSheriffKind->levelDivisor;
    if (m_nSheriff >= 1)
        m_strSheriff += std::to_string(m_nSheriff);
    else
        m_strSheriff = kNoSheriff;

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
    for (const auto &[cls, nShare] : shares) {
        m_nLevelCount[at(cls)][1] = nShare;
        if (nShare > 0)
            nFilledLevels[at(cls)] |= 1u << 1;
    }

    out.put("\r\n");
    out.put(m_strSheriff);
    for (std::size_t c = 0; c < kClassCount; ++c) {
        std::uint32_t nLevels = nFilledLevels[c];
        if (nLevels == 0)
            continue; // a class without members has no line
        m_bClassPresent[c] = true;
        out.put("\r\n");
        out.put(kClasses[c].label);
        while (nLevels != 0) { // highest level first
            const int nLevel = static_cast<int>(std::bit_width(nLevels)) - 1;
            nLevels &= ~(1u << nLevel);
            // " 1,437 level-1; " in one claim.
            char *p = out.claim(kMaxGroupedLength + 12);
            *p++ = ' ';
            p = writeGrouped(p, m_nLevelCount[c][nLevel]);
            p = writeText(p, " level-");
            p = writeDecimal(p, nLevel);
            p = writeText(p, "; ");
            out.commit(p);
        }
    }
}

} // namespace quillmere
