// A polymorphic record under construction is owned while its fields are read: a read that fails
// or throws part way leaves nothing behind (the sanitizer build reports any leak at exit).

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "LoaderTestTypes.h"
#include "engine/loader/FieldCodecs.h"
#include "engine/serial/DataValue.h"
#include "engine/serial/ReadContext.h"

namespace {

// A field whose reader gives up by throwing, as a codec calling a throwing library might.
struct Fuse {
    std::string label;
};

}  // namespace

template <>
struct engine::serial::FieldCodec<Fuse> {
    static void Read(const DataValue&, Fuse& out, ReadContext&) {
        out.label = std::string(200, 'x');  // owns heap memory when the throw comes
        throw std::runtime_error("blown");
    }
};

namespace {

struct FuseStep : loadertest::Step {
    std::string before = std::string(200, 'b');
    Fuse fuse;
    BOOST_DESCRIBE_CLASS(FuseStep, (loadertest::Step), (fuse), (), ())
};

std::unique_ptr<loadertest::Step> Read(const char* json, engine::serial::ReadContext& ctx) {
    std::string error;
    engine::serial::DataDocument doc = engine::serial::ParseJson(json, error);
    EXPECT_TRUE(doc) << error;
    std::unique_ptr<loadertest::Step> out;
    engine::serial::ReadValue(doc.Root(), out, ctx);
    return out;
}

TEST(RecordOwnershipTest, ARecordWhoseReadFailsOrThrowsIsFreed) {
    loadertest::RegisterLoaderTestTypes();
    engine::loader::RegisterRecord<loadertest::Step, FuseStep>("FuseStep");

    engine::serial::ReadContext refused;
    EXPECT_EQ(Read(R"({"type": "SayStep", "line": 5})", refused), nullptr);
    EXPECT_GT(refused.ErrorCount(), 0u);

    engine::serial::ReadContext thrown;
    EXPECT_THROW(Read(R"({"type": "FuseStep", "fuse": 1})", thrown), std::runtime_error);

    engine::serial::ReadContext fine;
    std::unique_ptr<loadertest::Step> step = Read(R"({"type": "SayStep", "line": "hi"})", fine);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(static_cast<loadertest::SayStep&>(*step).line, "hi");
}

}  // namespace
