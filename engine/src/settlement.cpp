#include "quillmere/settlement.h"

#include "textwriter.h"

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
            explainLast("Racial mix", std::string(" -> ").append(racialMixRow(nRacialMix).name));
    }
    setRaceCounts(nRacialMix);

    TextWriter report;
    report.put(m_strSize);
    report.put(kLineBreak);
    report.put("Population: ");
    report.putGrouped(m_nPopulation);
    report.put(kLineBreak);
    report.put("Power Center: ");
    report.put(m_strPowerCenter);
    report.put(kLineBreak);
    report.put("Alignment: ");
    report.put(m_strAlignment);
    report.put(kLineBreak);
    report.put("Gold Piece Limit: ");
    report.putGrouped(m_nGoldPieceLimit);
    report.put("; Ready Cash: ");
    report.putGrouped(m_nReadyCash);
    report.put(kLineBreak);
    report.put(racialMixName());
    const std::int32_t counts[kRaceCount + 1] = {m_nHumans, m_nHalflings, m_nElves,    m_nDwarves,
                                                 m_nGnomes, m_nHalfElves, m_nHalfOrcs, m_nOthers};
    for (std::size_t i = 0; i <= kRaceCount; ++i) {
        report.put(kRaceLabels[i]);
        report.putGrouped(counts[i]);
    }
    report.put(kLineBreak);
    report.put(kLineBreak);
    report.put("Guards: ");
    report.putGrouped(m_nGuards);
    report.put("; Militia: ");
    report.putGrouped(m_nMilitia);
    writeClassRoster(report);
    return report.str();
}

void CSettlement::drawSheriffKind()
{
    const int nRoll = RollDie(100);
    int nKind = 1;
    while (nRoll > sheriffKindRow(nKind).rollMax)
        ++nKind;
    const SheriffKindRow &row = sheriffKindRow(nKind);
    m_nSheriff = nKind;
    m_strSheriff = kSheriffPrefix;
    m_strSheriff += row.title;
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
