// Whatever tags, attributes and argument text a translation and a caller hand over, the grammar rules of
// German, Italian, Spanish, Portuguese and the Nordic languages leave every working buffer terminated
// within its size.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/grammar.h"

namespace {

const LANGUAGE_ID languages[] = {LANGUAGE_GERMAN, LANGUAGE_ITALIAN, LANGUAGE_SPANISH,   LANGUAGE_PORTUGUESE,
                                 LANGUAGE_DANISH, LANGUAGE_DUTCH,   LANGUAGE_NORWEGIAN, LANGUAGE_SWEDISH};

GRAMMAR_OUTCOME run_rules(GRAMMAR_CALL& call)
{
    switch (call.language) {
        case LANGUAGE_GERMAN: return apply_german_grammar(call);
        case LANGUAGE_ITALIAN: return apply_italian_grammar(call);
        case LANGUAGE_SPANISH: return apply_spanish_grammar(call);
        case LANGUAGE_PORTUGUESE: return apply_portuguese_grammar(call);
        default: return apply_nordic_grammar(call);
    }
}

bool terminated(const char* buffer)
{
    return strnlen(buffer, GRAMMAR_BUFFER_SIZE) < GRAMMAR_BUFFER_SIZE;
}

std::vector<std::uint8_t> seed(std::uint8_t language, std::int8_t attr1, std::int8_t attr2, const std::string& tag1,
                               const std::string& tag2, const std::string& text)
{
    std::vector<std::uint8_t> input = {language, static_cast<std::uint8_t>(attr1), static_cast<std::uint8_t>(attr2)};
    for (const std::string* part : {&tag1, &tag2, &text}) {
        input.insert(input.end(), part->begin(), part->end());
        input.push_back(0);
    }
    return input;
}

}  // namespace

// Input: a byte choosing the language (bit 7: stretch the text to the buffer's size), the two attribute
// bytes, then the first tag, the second tag and the text, each ended by a zero byte.
std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs()
{
    return {seed(0, 1, 4, "in der", "ist", "Bayern"),
            seed(0x80, 100, 100, "upper_pos1", "s", "alter Veteran"),
            seed(1, 4, 8, "alla", "si \xE8 qualificata", "Inter"),
            seed(0x82, 2, 3, "de la", "no sel le", "Betis"),
            seed(3, 1, 2, "ao", "foi promovido", "Benfica"),
            seed(0x84, 0, 0, "lower", "s", "Br\xF8ndby 'B'"),
            seed(5, 0, 0, "upper", "S", "Ajax"),
            seed(0x86, 0, 0, "upper_the 2", "ens", "Norway Cup"),
            seed(0x87, 0, 0, "", "s", "Hammarby Under 21 trupp")};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3) {
        return 0;
    }
    auto call = std::make_unique<GRAMMAR_CALL>();
    std::vector<char> result(GRAMMAR_BUFFER_SIZE, '\0');
    std::vector<std::string> parts(3);
    std::size_t part = 0;
    for (std::size_t i = 3; i < size && part < parts.size(); ++i) {
        if (data[i] == 0) {
            ++part;
        } else {
            parts[part] += static_cast<char>(data[i]);
        }
    }
    std::string text = parts[2];
    if ((data[0] & 0x80) != 0) {
        // Fill the text buffer up to its last character, keeping the text's ending.
        text.insert(0, text.size() < GRAMMAR_BUFFER_SIZE - 1 ? GRAMMAR_BUFFER_SIZE - 1 - text.size() : 0, 'a');
    }
    std::vector<char> tag1(GRAMMAR_BUFFER_SIZE, '\0');
    std::vector<char> tag2(GRAMMAR_BUFFER_SIZE, '\0');
    grammar_copy(tag1.data(), parts[0].c_str());
    grammar_copy(tag2.data(), parts[1].c_str());
    grammar_copy(call->text, text.c_str());
    call->prefix[0] = call->suffix[0] = '\0';
    std::memset(call->scratch, 0, sizeof call->scratch);
    call->result = result.data();
    call->tag1 = tag1.data();
    call->tag2 = tag2.data();
    call->attr1 = static_cast<std::int8_t>(data[1]);
    call->attr2 = static_cast<std::int8_t>(data[2]);
    call->language = languages[(data[0] & 0x7f) % std::size(languages)];
    run_rules(*call);
    if (!terminated(call->text) || !terminated(call->prefix) || !terminated(call->suffix) ||
        !terminated(call->scratch) || !terminated(result.data()) || !terminated(tag1.data()) ||
        !terminated(tag2.data())) {
        std::abort();
    }
    return 0;
}
