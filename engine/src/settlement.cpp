#include "quillmere/settlement.h"

#include "rolleffect.h"

#include <quillmere/generate.h>
#include <quillmere/profiletext.h>
#include <quillmere/textbuffer.h>

namespace quillmere {

std::int32_t CSettlement::*const CSettlement::kRaceFields[kRaceCount] = {
    &CSettlement::m_nHumans,   &CSettlement::m_nHalflings, &CSettlement::m_nElves,
    &CSettlement::m_nDwarves,  &CSettlement::m_nGnomes,    &CSettlement::m_nHalfElves,
    &CSettlement::m_nHalfOrcs, &CSettlement::m_nOthers};

CSettlement::CSettlement()
    : m_pRandom(&processRandomSource())
{}

CSettlement::CSettlement(RandomSource &random)
    : m_pRandom(&random)
{}

CSettlement::~CSettlement() = default;

std::string CSettlement::Generate(GenerationRequest request)
{
    if (!rollProfile(request))
        return std::string(refusalOf(request)->reason);
    TextBuffer text;
    writeProfileText(text, profile(), "\r\n");
    return text.str();
}

bool CSettlement::rollProfile(const GenerationRequest &request)
{
    if (refusalOf(request))
        return false;

    if (request.nPopulation != 0)
        SetSizeFromPopulation(request.nPopulation);
    else
        SetSizeClass(request.nSize != 0 ? request.nSize : RollSizeClass());

    if (request.nAlignment != 0)
        SetAlignment(request.nAlignment);
    else
        RollAlignment();

    drawSheriffKind();

    m_nGuards = m_nPopulation / 100;
    m_nMilitia = m_nPopulation / 20;
    m_dPopulation = m_nPopulation;

    ChoosePowerCenter(request.nPowerCenter);

    // Both quotients first, as integers; the product needs 64 bits.
    m_nReadyCash = static_cast<std::int64_t>(m_nPopulation / 10) *
                   static_cast<std::int64_t>(m_nGoldPieceLimit / 2);

    std::int32_t nRacialMix = request.nRacialMix;
    if (nRacialMix == 0) {
        nRacialMix = RollDie(static_cast<int>(kRacialMixes.size()));
        if (m_pRollLog)
            explainLast("Racial mix", arrowTo(racialMixRow(nRacialMix).name));
    }
    setRaceCounts(nRacialMix);

    rollClassRoster();
    return true;
}

Profile CSettlement::profile() const
{
    std::optional<Sheriff> sheriff;
    if (m_nSheriff >= 1)
        sheriff = Sheriff{m_sheriffClass, m_nSheriff};
    return {.size = m_sizeName,
            .population = m_nPopulation,
            .powerCenter = m_powerCenterName,
            .alignment = m_alignmentName,
            .goldPieceLimit = m_nGoldPieceLimit,
            .readyCash = m_nReadyCash,
            .racialMix = m_racialMixName,
            .races = raceCounts(),
            .guards = m_nGuards,
            .militia = m_nMilitia,
            .sheriff = sheriff,
            .levels = LevelTable(m_nLevelCount, m_nFilledLevels)};
}

std::array<std::int32_t, kRaceCount> CSettlement::raceCounts() const
{
    std::array<std::int32_t, kRaceCount> counts;
    for (std::size_t i = 0; i < kRaceCount; ++i)
        counts[i] = this->*kRaceFields[i];
    return counts;
}

void CSettlement::drawSheriffKind()
{
    const int nRoll = RollDie(kSheriffKinds.back().rollMax);
    int nKind = 1;
    while (nRoll > sheriffKindRow(nKind).rollMax)
        ++nKind;
    const SheriffKindRow &row = sheriffKindRow(nKind);
    m_nSheriff = nKind;
    // Two blanks after the colon; the level follows once the roster knows it.
    m_strSheriff = "Sheriff:  ";
    m_strSheriff += classRow(row.levelClass).name;
    m_strSheriff += " lvl-";
    if (m_pRollLog) {
        std::string effect = " -> ";
        effect += classRow(row.levelClass).name;
        effect += row.levelDivisor == 1 ? " at the " : " at half the ";
        effect += classRow(row.levelClass).name;
        effect += "'s highest level";
        explainLast("Sheriff", std::move(effect));
    }
}

void CSettlement::setRaceCounts(std::int32_t nRacialMix)
{
    const RacialMixRow &mix = racialMixRow(nRacialMix);
    m_racialMixName = mix.name;
    // In 64 bits: near INT_MAX the truncated shares may add up to a little more
    // than the population.
    std::int64_t nCounted = 0;
    for (std::size_t i = 0; i < kSharedRaceCount; ++i) {
        this->*kRaceFields[i] = static_cast<std::int32_t>(m_dPopulation * mix.shares[i]);
        nCounted += this->*kRaceFields[i];
    }
    m_nOthers = static_cast<std::int32_t>(m_nPopulation - nCounted);
}

void CSettlement::GroupThousands(std::string &strDigits)
{
    const std::size_t nSign = !strDigits.empty() && strDigits.front() == '-' ? 1 : 0;
    const std::size_t nDigits = strDigits.size() - nSign;
    if (nDigits <= 3)
        return;
    std::string grouped;
    grouped.reserve(strDigits.size() + nDigits / 3);
    grouped.append(strDigits, 0, nSign);
    for (std::size_t i = 0; i < nDigits; ++i) {
        if (i > 0 && (nDigits - i) % 3 == 0)
            grouped += ',';
        grouped += strDigits[nSign + i];
    }
    strDigits = std::move(grouped);
}

void CSettlement::explainLast(std::string_view purpose, std::string effect)
{
    DieRoll &roll = m_pRollLog->back();
    roll.purpose = purpose;
    roll.effect = std::move(effect);
}

} // namespace quillmere
