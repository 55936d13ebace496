#include "quillmere/settlement.h"

#include "rolleffect.h"

#include <quillmere/textbuffer.h>

namespace quillmere {

namespace {

constexpr std::string_view kLineBreak = "\r\n";

} // namespace

CSettlement::CSettlement()
    : m_pRandom(&processRandomSource())
{}

CSettlement::CSettlement(RandomSource &random)
    : m_pRandom(&random)
{}

CSettlement::~CSettlement() = default;

std::string CSettlement::Generate(GenerationRequest request)
{
    if (isRefusedPopulation(request.nPopulation))
        return std::string(kRefusalMessage);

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
        nRacialMix = RollDie(3);
        if (m_pRollLog)
            explainLast("Racial mix", arrowTo(racialMixRow(nRacialMix).name));
    }
    setRaceCounts(nRacialMix);

    TextBuffer report;
    writeReportHead(report);
    writeClassRoster(report);
    return report.str();
}

// Lines 1 to 8: everything but the roster, which follows on the same line.
void CSettlement::writeReportHead(TextBuffer &out) const
{
    out.put(m_strSize);
    out.put(kLineBreak);
    out.put("Population: ");
    out.putGrouped(m_nPopulation);
    out.put(kLineBreak);
    out.put("Power Center: ");
    out.put(m_strPowerCenter);
    out.put(kLineBreak);
    out.put("Alignment: ");
    out.put(m_strAlignment);
    out.put(kLineBreak);
    out.put("Gold Piece Limit: ");
    out.putGrouped(m_nGoldPieceLimit);
    out.put("; Ready Cash: ");
    out.putGrouped(m_nReadyCash);
    out.put(kLineBreak);
    out.put(racialMixName());
    const std::int32_t counts[kRaceCount + 1] = {m_nHumans, m_nHalflings, m_nElves,    m_nDwarves,
                                                 m_nGnomes, m_nHalfElves, m_nHalfOrcs, m_nOthers};
    for (std::size_t i = 0; i <= kRaceCount; ++i) {
        out.put("; ");
        out.put(kRaceNames[i]);
        out.put(": ");
        out.putGrouped(counts[i]);
    }
    out.put(kLineBreak);
    out.put(kLineBreak);
    out.put("Guards: ");
    out.putGrouped(m_nGuards);
    out.put("; Militia: ");
    out.putGrouped(m_nMilitia);
}

void CSettlement::drawSheriffKind()
{
    const int nRoll = RollDie(100);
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
    m_pRacialMix = &racialMixRow(nRacialMix);
    const auto &shares = m_pRacialMix->shares;
    std::int32_t *const fields[kRaceCount] = {&m_nHumans, &m_nHalflings, &m_nElves,   &m_nDwarves,
                                              &m_nGnomes, &m_nHalfElves, &m_nHalfOrcs};
    // In 64 bits: near INT_MAX the truncated shares may add up to a little more
    // than the population.
    std::int64_t nCounted = 0;
    for (int i = 0; i < kRaceCount; ++i) {
        *fields[i] = static_cast<std::int32_t>(m_dPopulation * shares[static_cast<std::size_t>(i)]);
        nCounted += *fields[i];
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

std::string_view CSettlement::racialMixName() const
{
    return m_pRacialMix ? m_pRacialMix->name : std::string_view();
}

RaceCounts CSettlement::races() const
{
    return {m_nHumans, m_nHalflings, m_nElves,    m_nDwarves,
            m_nGnomes, m_nHalfElves, m_nHalfOrcs, m_nOthers};
}

std::string_view CSettlement::sheriffClass() const
{
    if (!m_pSheriffKind || m_nSheriff <= 0)
        return {};
    return classRow(m_pSheriffKind->levelClass).name;
}

std::int32_t CSettlement::levelCount(CharacterClass c, int nLevel) const
{
    if (nLevel < 1 || nLevel > kMaxLevel)
        return 0;
    return m_nLevelCount[classIndex(c)][nLevel];
}

void CSettlement::explainLast(std::string_view purpose, std::string effect)
{
    DieRoll &roll = m_pRollLog->back();
    roll.purpose = purpose;
    roll.effect = std::move(effect);
}

} // namespace quillmere
