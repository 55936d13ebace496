// Dice and the community tables: size class, population, alignment, power center.
#include "quillmere/settlement.h"

#include "rolleffect.h"

#include <cassert>

namespace quillmere {

namespace {

const SizeClassRow *sizeClassRow(int nSize)
{
    if (nSize < 1 || nSize > static_cast<int>(kSizeClasses.size()))
        return nullptr;
    return &kSizeClasses[static_cast<std::size_t>(nSize - 1)];
}

std::string_view alignmentName(int nCode)
{
    if (nCode < 1 || nCode > static_cast<int>(kAlignmentNames.size()))
        return kUnknownAlignmentName;
    return kAlignmentNames[static_cast<std::size_t>(nCode - 1)];
}

std::string_view powerCenterName(int nCode)
{
    return kPowerCenterNames[static_cast<std::size_t>(nCode - 1)];
}

} // namespace

int CSettlement::RollDie(int nSides)
{
    assert(nSides >= 1);
    const int nResult = m_pRandom->rand() % nSides + 1;
    if (m_pRollLog)
        m_pRollLog->push_back({nSides, nResult, {}, {}});
    return nResult;
}

int CSettlement::RollSizeClass()
{
    const int nRoll = RollDie(kSizeClasses.back().rollMax);
    int nSize = 1;
    while (nRoll > kSizeClasses[static_cast<std::size_t>(nSize - 1)].rollMax)
        ++nSize;
    if (m_pRollLog)
        explainLast("Size class", arrowTo(kSizeClasses[static_cast<std::size_t>(nSize - 1)].name));
    return nSize;
}

void CSettlement::SetSizeClass(int nSize)
{
    const SizeClassRow *row = sizeClassRow(nSize);
    if (!row) {
        m_strSize = m_sizeName = kUnknownSizeName;
        return;
    }
    m_strSize = m_sizeName = row->name;
    m_nPopulation = RollDie(row->populationDie) + row->populationBase;
    m_nGoldPieceLimit = row->goldPieceLimit;
    m_nPowerModifier = row->powerModifier;
    m_nCommunityModifier = row->communityModifier;
    if (m_pRollLog) {
        std::string effect = signedTerm(row->populationBase);
        effect += " = ";
        appendGrouped(effect, m_nPopulation);
        explainLast("Population", std::move(effect));
    }
}

void CSettlement::SetSizeFromPopulation(int nPopulation)
{
    m_nPopulation = nPopulation;
    std::size_t i = 0;
    while (nPopulation > kSizeClasses[i].givenMax)
        ++i; // the last row's bound is INT_MAX, so this always stops
    const SizeClassRow &row = kSizeClasses[i];
    m_strSize = m_sizeName = row.name;
    m_nGoldPieceLimit = row.goldPieceLimit;
    m_nPowerModifier = row.powerModifier;
    m_nCommunityModifier = row.communityModifier;
}

void CSettlement::SetAlignment(int nAlignment)
{
    m_strAlignment = m_alignmentName = alignmentName(nAlignment);
}

void CSettlement::RollAlignment()
{
    const int nRoll = RollDie(kRolledAlignments.back().rollMax);
    std::size_t i = 0;
    while (nRoll > kRolledAlignments[i].rollMax)
        ++i;
    m_strAlignment = m_alignmentName = alignmentName(kRolledAlignments[i].code);
    if (m_pRollLog)
        explainLast("Alignment", arrowTo(m_strAlignment));
}

void CSettlement::ChoosePowerCenter(int nPowerCenter)
{
    // The dice are drawn whatever the choice, so the draws after this one do
    // not depend on it.
    const int nRoll = RollDie(20);
    const int nTotal = nRoll + m_nPowerModifier;
    std::size_t i = 0;
    while (nTotal < kPowerCenterBands[i].totalMin)
        ++i;
    int nRolled = kPowerCenterBands[i].code;
    const bool bChosen =
        nPowerCenter >= 1 && nPowerCenter <= static_cast<int>(kPowerCenterNames.size());
    if (m_pRollLog) {
        std::string effect = signedTerm(m_nPowerModifier);
        effect += " = ";
        effect += std::to_string(nTotal);
        effect += arrowTo(powerCenterName(nRolled));
        if (nRolled == kConventionalCode)
            effect += ", roll d100";
        explainLast("Power center", std::move(effect));
    }
    if (nRolled == kConventionalCode) {
        const int nCheck = RollDie(100);
        if (nCheck <= kMonstrousRollMax)
            nRolled = kMonstrousCode;
        if (m_pRollLog)
            explainLast("Power center", nRolled == kMonstrousCode
                                            ? arrowTo(powerCenterName(kMonstrousCode))
                                            : arrowTo("stays Conventional"));
    }
    m_strPowerCenter = m_powerCenterName = powerCenterName(bChosen ? nPowerCenter : nRolled);
    if (m_pRollLog && bChosen) {
        m_pRollLog->back().effect += "; the chosen ";
        m_pRollLog->back().effect += m_strPowerCenter;
        m_pRollLog->back().effect += " stands";
    }
}

} // namespace quillmere
