/*
 * Checks that LazyLibrary resolves a function from the system math library, and that a missing
 * symbol or a missing library raises a std::runtime_error whose Portuguese message names what is
 * missing.
 */
#include "platform/loader/LazyLibrary.h"
#include <cmath>
#include <stdexcept>
#include <gtest/gtest.h>

using tcecv::loader::LazyLibrary;

namespace {

// The message the program shows: Portuguese, naming what is missing.
std::string failureOf(LazyLibrary &library, const char *name)
{
    // Returns the exception's message, or an empty string when the symbol resolves.
    try {
        library.symbol(name);
    } catch (const std::runtime_error &e) {
        return e.what();
    }
    return {};
}

} // namespace

TEST(LazyLibrary, OpensOnFirstUseAndNamesWhatIsMissing)
{
    LazyLibrary math("libm.so.6");
    const auto cosine = math.function<double(double)>("cos");
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);

    const std::string noFunction = failureOf(math, "nao_existe_esta_funcao");
    EXPECT_NE(noFunction.find("não tem a função nao_existe_esta_funcao"), std::string::npos) << noFunction;

    // The library is only opened when a symbol is first asked for, so constructing it with an
    // absent file does not throw.
    LazyLibrary absent("libtcecv-ausente.so.0");
    const std::string noLibrary = failureOf(absent, "qualquer");
    EXPECT_NE(noLibrary.find("Não foi possível carregar a biblioteca libtcecv-ausente.so.0"), std::string::npos)
        << noLibrary;
    // Still missing on the next call, not a crash.
    EXPECT_FALSE(failureOf(absent, "qualquer").empty());
}
