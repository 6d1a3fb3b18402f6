// The postgresql:// names of shared libraries: what libpq is handed, and the messages for
// names that cannot be one.

#include <gtest/gtest.h>

#include <string>

#include "postgres/LibraryName.h"
#include "record/IoError.h"

namespace {

TEST(LibraryName, TheLibraryLeavesTheQueryAndTheRestGoesToLibpq) {
    const struct {
        const char* name;
        const char* connection;
        const char* library;
    } cases[] = {
        {"postgresql://server/refs?library=group", "postgresql://server/refs", "group"},
        {"postgresql://ann@server:5433/refs?sslmode=require&library=My%20Papers&connect_timeout=3",
         "postgresql://ann@server:5433/refs?sslmode=require&connect_timeout=3", "My Papers"},
        {"postgresql://%2Fvar%2Frun%2Fpostgresql/refs?library=a%26b",
         "postgresql://%2Fvar%2Frun%2Fpostgresql/refs", "a&b"},
        {"postgresql:///refs?host=/var/run/postgresql&library=x",
         "postgresql:///refs?host=/var/run/postgresql", "x"},
        {"postgres://server/refs?library=x", "postgres://server/refs", "x"},
    };
    for (const auto& c : cases) {
        postgres::LibraryName parsed = postgres::ParseLibraryName(c.name);
        EXPECT_EQ(parsed.connection, c.connection) << c.name;
        EXPECT_EQ(parsed.library, c.library) << c.name;
        EXPECT_EQ(postgres::ParseLibraryName(postgres::ComposeLibraryName(parsed.connection, parsed.library))
                      .library,
                  c.library)
            << c.name;
    }
}

TEST(LibraryName, ABrokenNameIsToldWhatIsWrongAndAPasswordIsNeverRepeated) {
    const struct {
        const char* name;
        const char* says;
    } cases[] = {
        {"postgresql://server/refs", "names no library: add ?library=NAME"},
        {"postgresql://server/refs?library=", "names no library"},
        {"postgresql://server/refs?library=a&library=b", "names library= twice"},
        {"postgresql://server/refs?library=50%", "a % that is not followed by two hex digits"},
        {"postgresql://server/refs?library=%g1", "a % that is not followed by two hex digits"},
        {"postgresql://server/refs?colour=blue&library=x", "invalid URI query parameter: \"colour\""},
        {"postgresql://ann:s3cret@server/refs?library=x", "a password does not belong in the name"},
        {"postgresql://server/refs?password=s3cret&library=x", "a password does not belong in the name"},
    };
    for (const auto& c : cases) {
        try {
            postgres::ParseLibraryName(c.name);
            ADD_FAILURE() << c.name << " was taken";
        } catch (const record::StoreUnavailable& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
            EXPECT_EQ(message.find("s3cret"), std::string::npos) << message;
            EXPECT_EQ(e.FileName().find("s3cret"), std::string::npos) << e.FileName();
        }
    }
}

}  // namespace
