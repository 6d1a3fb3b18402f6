#include "SyntheticDatabase.h"

#include <random>
#include <string>
#include <vector>

#include "record/FixedText.h"
#include "record/RecordFile.h"
#include "record/ReferenceDatabase.h"
#include "record/ReferenceRecord.h"

namespace bench_data {
namespace {

const char* const kSurnames[] = {"Smith", "Jones",   "M\xFCller", "Garcia",  "Brown", "Tanaka",
                                 "Rossi", "Nguyen",  "Kowalski",  "Dubois",  "Olsen", "Johansson",
                                 "Wang",  "Patel",   "O'Brien",   "Fischer", "Silva", "Novak",
                                 "Cohen", "Schmidt", "Lef\xE8vre"};
const char* const kWords[] = {
    "heart",     "failure",   "kidney",     "disease",    "children",  "adult",   "patients",   "study",
    "treatment", "clinical",  "trial",      "randomized", "cancer",    "liver",   "lung",       "function",
    "effect",    "therapy",   "analysis",   "risk",       "factors",   "chronic", "acute",      "outcome",
    "cohort",    "mortality", "blood",      "pressure",   "cell",      "protein", "expression", "receptor",
    "gene",      "infection", "response",   "dose",       "drug",      "surgery", "imaging",    "diagnosis",
    "of",        "the",       "in",         "and",        "with",      "for",     "a",          "on",
    "after",     "versus",    "among",      "during",     "early",     "late",    "severe",     "mild",
    "coronary",  "artery",    "renal",      "hepatic",    "pulmonary", "cardiac", "vascular",   "neural",
    "\xE9tude",  "syndrome",  "evaluation", "model",      "rat",       "mouse",   "human",      "women"};
const char* const kJournals[] = {"Lancet",       "N Engl J Med",        "BMJ",           "JAMA",
                                 "Am J Cardiol", "Kidney Int",          "J Clin Invest", "Circulation",
                                 "Pediatrics",   "Ann Intern Med",      "Nature",        "Science",
                                 "Presse Med",   "Dtsch Med Wochenschr"};
const char* const kPublishers[] = {"Elsevier",
                                   "Springer-Verlag",
                                   "Oxford University Press",
                                   "Thieme",
                                   "Masson",
                                   "Lippincott Williams & Wilkins",
                                   "Karger",
                                   "Wiley-Liss",
                                   "Cambridge University Press",
                                   "Churchill Livingstone"};
const char* const kCities[] = {"Amsterdam", "Berlin", "New York",     "Oxford",    "Paris", "Stuttgart",
                               "Basel",     "London", "Philadelphia", "Cambridge", "Tokyo", "M\xFCnchen"};

class Generator {
public:
    explicit Generator(unsigned seed) : random_(seed) {}

    record::ReferenceRecord Record() {
        record::ReferenceRecord record = record::EmptyRecord();
        record::SetField(record.Authors, Names(1, 7));
        record::SetField(record.Title, Sentence(Between(5, 22)));
        std::string journal = Pick(kJournals);
        record::SetField(record.Journal, journal);
        record::SetField(record.JournalCopy, journal);
        record::SetField(record.Year, std::to_string(Between(1960, 1995)));
        record::SetField(record.Volume, std::to_string(Between(1, 350)));
        record::SetField(record.Issue, std::to_string(Between(1, 12)));
        long first = Between(1, 2000);
        record::SetField(record.Pages, std::to_string(first) + "-" + std::to_string(first + Between(1, 15)));
        // Every field is filled, as in a database of book chapters with their abstracts: the
        // passes over the whole database then have the most text to go through.
        record::SetField(record.Editor, Names(1, 3));
        record::SetField(record.Publisher, Pick(kPublishers));
        record::SetField(record.City, Pick(kCities));
        record::SetField(record.Abstract, Abstract());
        return record;
    }

private:
    long Between(long low, long high) { return std::uniform_int_distribution<long>(low, high)(random_); }
    template <std::size_t N>
    std::string Pick(const char* const (&list)[N]) {
        return list[Between(0, N - 1)];
    }

    std::string Names(long fewest, long most) {
        std::string names;
        long count = Between(fewest, most);
        for (long i = 0; i < count; ++i) {
            if (i > 0) names += ", ";
            names += Pick(kSurnames);
            names += ' ';
            names += static_cast<char>('A' + Between(0, 25));
            if (Between(0, 1)) names += static_cast<char>('A' + Between(0, 25));
        }
        return names;
    }

    std::string Sentence(long words) {
        std::string text;
        for (long i = 0; i < words; ++i) {
            if (i > 0) text += ' ';
            text += Pick(kWords);
        }
        if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
        return text + ".";
    }

    std::string Abstract() {
        std::string text;
        long sentences = Between(4, 14);
        for (long i = 0; i < sentences; ++i) {
            if (i > 0) text += Between(0, 5) == 0 ? "\r\n" : " ";
            text += Sentence(Between(8, 28));
        }
        return text;
    }

    std::mt19937 random_;
};

}  // namespace

void WriteSyntheticDatabase(const std::string& fileName, long records, unsigned seed) {
    Generator generator(seed);
    record::RecordFile file = record::MakeReferenceFile();
    file.Create(fileName);
    constexpr long kBlock = 512;
    std::vector<record::ReferenceRecord> block(kBlock);
    for (long n = 0; n < records; n += kBlock) {
        long count = std::min(kBlock, records - n);
        for (long i = 0; i < count; ++i) block[static_cast<std::size_t>(i)] = generator.Record();
        file.WriteBlock(n, count, block.data());
    }
}

}  // namespace bench_data
