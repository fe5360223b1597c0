#include <gmock/gmock.h>

#include "engine/declared_pictures.h"
#include "engine/engine.h"
#include "engine/graphics/picture_header.h"
#include "engine/graphics/texture.h"

namespace engine {
namespace {

using testing::HasSubstr;

/// A file that states a size beyond what can be shown is refused from its header, before anything is decoded, with
/// one warning that names it; it then stands as a damaged picture does, whoever asks first.
TEST(PictureSizeTest, AFileStatingTooLargeASizeIsRefusedBeforeDecoding) {
    Engine engine;
    std::vector<std::string> warnings;
    Log::Listen([&warnings](Log::Level level, std::string_view line) {
        if (level >= Log::Level::Warning) warnings.emplace_back(line);
    });
    const struct {
        std::string bytes;
        bool onWorker;
        std::string stated;
    } cases[] = {{fixtures::PngDeclaring(20000, 20000), false, "20000 x 20000"},
                 {fixtures::PngDeclaring(20000, 20000), true, "20000 x 20000"},
                 {fixtures::PngDeclaring(kMaxPictureSide + 1, 1), false, "4097 x 1"},
                 {fixtures::JpegDeclaring(1, 20000), true, "1 x 20000"}};
    for (const auto& [bytes, onWorker, stated] : cases) {
        SCOPED_TRACE(stated);
        warnings.clear();
        Texture picture(bytes);
        picture.Name = "huge.png";
        if (onWorker) {
            picture.Prepare();
            const Texels texels = picture.TakeTexels();
            EXPECT_EQ(texels.Levels.front().Width, 1) << "it shows as a transparent texel";
        }
        EXPECT_FALSE(picture.IsValid());
        EXPECT_EQ(picture.Pixels(), Bitmap::Blank(1, 1));
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_THAT(warnings.front(), HasSubstr("huge.png"));
        EXPECT_THAT(warnings.front(), HasSubstr(stated));
        // Nor does it hand its size or its bytes to anyone who would make a copy of it, as a map photo's reduction
        // does.
        const Texture unseen(bytes);
        EXPECT_EQ(unseen.PixelSize(), Vec2{1.0f});
        EXPECT_EQ(unseen.Encoded(), nullptr);
    }
}

TEST(PictureSizeTest, ReadsTheSizeFromPngAndJpegHeaders) {
    EXPECT_EQ(DeclaredPictureSize(fixtures::PngDeclaring(300, 20000))->Height, 20000u);
    EXPECT_EQ(DeclaredPictureSize(fixtures::JpegDeclaring(640, 480))->Width, 640u);
    EXPECT_EQ(DeclaredPictureSize(fixtures::JpegDeclaring(640, 480))->Height, 480u);
    for (const std::string& cut : {fixtures::PngDeclaring(300, 200).substr(0, 20),
                                   fixtures::JpegDeclaring(640, 480).substr(0, 24), std::string("GIF89a")}) {
        EXPECT_FALSE(DeclaredPictureSize(cut));
    }
}

}  // namespace
}  // namespace engine
