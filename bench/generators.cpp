/*
 * Builds repeatable address data and writes it to disk through the storage layer. A seeded number
 * sequence picks from fixed name, street and town lists; each group of records is then sorted by
 * name, while the catalogue keeps its creation order. writeData ties the two together: it saves
 * the built-in group, then the catalogue, then one file per catalogue entry. The sequences live
 * only within a call, so the calls do not affect each other's data.
 */
#include "generators.h"

#include "storage/disk.h"
#include "storage/file_names.h"
#include "storage/group_file.h"
#include "storage/name_order.h"
#include "support/storage_support.h"

#include <QStringList>

#include <algorithm>
#include <cstdint>

namespace karteko::bench {
namespace {

// A small fixed generator, so every run sees the same data.
class Sequence
{
public:
    // The added 1 keeps a start of 0 usable: the state is then 1.
    explicit Sequence(std::uint64_t start) : m_state(start * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint32_t next()
    {
        // Unsigned arithmetic wraps at 2^64, which is the generator's modulus.
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        // The low bits of such a generator repeat soonest, so only the top 31 are handed out;
        // results stay below 2^31.
        return std::uint32_t(m_state >> 33);
    }
    // The list must not be empty, as its size is the divisor. The result refers into the list and
    // is valid only as long as that is.
    template <typename List> const auto &pick(const List &list)
    {
        return list[qsizetype(next() % std::uint32_t(list.size()))];
    }

private:
    std::uint64_t m_state;
};

// Varga and Molnár stand here twice, so each is drawn twice as often. Changing a list's length or
// order changes the generated data.
const QStringList surnames{"Kovács",  "Nagy",    "Szabó",   "Tóth",     "Horváth", "Varga",      "Kiss",     "Molnár",
                           "Németh",  "Farkas",  "Balogh",  "Papp",     "Takács",  "Juhász",     "Lakatos",  "Mészáros",
                           "Oláh",    "Simon",   "Rácz",    "Fekete",   "Novák",   "Horváthová", "Kováčová", "Varga",
                           "Tóthová", "Nagyová", "Baláž",   "Molnár",   "Šimko",   "Szabóová",   "Lukáč",    "Čierny",
                           "Ďurica",  "Ľupták",  "Šťastný", "Žilinský", "Őri",     "Ürge",       "Ágoston",  "Élő"};
const QStringList givenNames{"Anna",   "Éva",      "Zsófia", "Katalin", "Péter",    "László", "István", "József",
                             "Ján",    "Mária",    "Zuzana", "Jozef",   "Ľubomír",  "Štefan", "Gábor",  "Ádám",
                             "Ildikó", "Erzsébet", "Tibor",  "Ferenc",  "Miroslav", "Žofia",  "Ondrej", "Dávid"};
const QStringList streets{
    "Fő utca",        "Kossuth Lajos utca", "Petőfi Sándor utca", "Rákóczi út",      "Béke tér",      "Hlavná",
    "Štúrova",        "Námestie SNP",       "Komenského",         "Dózsa György út", "Széchenyi tér", "Mierová",
    "Hviezdoslavova", "Jókai utca",         "Ady Endre út"};
const QStringList towns{
    "1011 Budapest", "6720 Szeged",    "4024 Debrecen",          "7621 Pécs",    "9021 Győr",     "811 01 Bratislava",
    "040 01 Košice", "945 01 Komárno", "929 01 Dunajská Streda", "3525 Miskolc", "8200 Veszprém", "949 01 Nitra",
    "010 01 Žilina"};

} // namespace

QList<AddressRecord> centralEuropeanGroup(int entries, unsigned salt)
{
    Sequence random(salt);
    QList<AddressRecord> records;
    records.reserve(entries);
    for (int i = 0; i < entries; ++i) {
        AddressRecord record;
        record.lines[0] = random.pick(surnames) + u' ' + random.pick(givenNames);
        if (random.next() % 4 == 0)
            record.lines[0] += QStringLiteral(" dr.");
        record.lines[1] = random.pick(streets) + QStringLiteral(" %1.").arg(random.next() % 180 + 1);
        // This draw decides whether two more follow, so one record's outcome shifts all later
        // ones. Without a floor and door the line stays empty and the town keeps its index 3.
        if (random.next() % 3 == 0)
            record.lines[2] =
                QStringLiteral("%1. emelet %2. ajtó").arg(random.next() % 9 + 1).arg(random.next() % 40 + 1);
        record.lines[3] = random.pick(towns);
        if (random.next() % 5 == 0)
            record.lines[4] =
                QStringLiteral("Tel.: +36 %1 %2").arg(random.next() % 90 + 10).arg(random.next() % 9000000 + 1000000);
        records.append(record);
    }
    // Equal names are frequent; a stable sort keeps them in generated order, where std::sort would
    // leave their order open.
    std::stable_sort(records.begin(), records.end(),
                     [](const AddressRecord &a, const AddressRecord &b) { return nameLess(a.name(), b.name()); });
    return records;
}

QList<GroupEntry> createdGroups(int groups)
{
    // With a fixed start, a smaller catalogue is the beginning of a larger one.
    Sequence random(77);
    static const QStringList kinds{"Barátok", "Munka", "Család",     "Rodina",   "Práca",    "Klub",
                                   "Iskola",  "Škola", "Szomszédok", "Ügyfelek", "Partneri", "Egyesület"};
    QList<GroupEntry> entries;
    entries.reserve(groups);
    // File numbers start at 1, so the entry at index 0 has file number 1. Names may repeat.
    for (int g = 1; g <= groups; ++g)
        entries.append({random.pick(kinds) + QStringLiteral(" %1").arg(random.next() % 5000), userGroupFileName(g)});
    return entries;
}

void writeData(int builtInEntries, int groups, int entriesPerGroup)
{
    Disk disk;
    saveGroupFile(disk, BuiltInGroupFileName, centralEuropeanGroup(builtInEntries));
    const QList<GroupEntry> catalogue = createdGroups(groups);
    saveCatalogue(disk, catalogue);
    // The built-in group uses the default salt 1, so user groups start at 2: index 0 gets 2, index
    // 9 gets 11.
    for (int g = 0; g < groups; ++g)
        saveGroupFile(disk, catalogue[g].fileName, centralEuropeanGroup(entriesPerGroup, unsigned(g + 2)));
}

} // namespace karteko::bench
