#pragma once
#include <gtest/gtest.h>
#include <memory>

namespace tcecv::testing {

/// One instance of a costly fixture (a test database) per test program, made on first use and
/// destroyed when the tests end, while the database engine is still up rather than during static
/// destruction. `T` needs a default constructor reachable from here (befriend SharedFixture<T>).
template <class T>
class SharedFixture {
public:
    static T &get()
    {
        (void)kRegistered;
        if (!slot())
            slot().reset(new T);
        return *slot();
    }

private:
    static std::unique_ptr<T> &slot()
    {
        static std::unique_ptr<T> instance;
        return instance;
    }
    class Release : public ::testing::Environment {
    public:
        void TearDown() override { slot().reset(); }
    };
    // Registered during static initialisation, before the tests start.
    static inline const bool kRegistered = (::testing::AddGlobalTestEnvironment(new Release), true);
};

} // namespace tcecv::testing
