// Draws the desktop's application icons from one icon of the splash logo: a PNG at each
// size asked for and an SVG, laid out as the hicolor icon theme wants them under the
// output folder (<size>x<size>/apps/<name>.png, scalable/apps/<name>.svg).
//
// Usage: torvique_app_icons --logo content/splash/logo.json --icon emblem --name torvique
//            --out DIR --sizes 16 32 48
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <stb_image_write.h>

#include "IconSvg.h"
#include "platform/icon_picture.h"
#include "scenes/HudIcons.h"

namespace fs = std::filesystem;

namespace {

// The SVG's own size only sets its default scale; the shapes are exact at any.
constexpr int kSvgViewSize = 512;

struct Request {
  fs::path logo, out;
  std::string icon, name;
  std::vector<int> sizes;
};

bool WritePng(const fs::path& file, int size, const std::vector<platform::SpriteIcon::Shape>& shapes) {
  const platform::Texture picture = platform::DrawIconPicture(shapes, size);
  fs::create_directories(file.parent_path());
  return stbi_write_png(file.c_str(), picture.width(), picture.height(), 4, picture.pixels().data(),
                        picture.width() * 4) != 0;
}

bool WriteSvg(const fs::path& file, const std::vector<platform::SpriteIcon::Shape>& shapes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << IconSvg(shapes, kSvgViewSize);
  out.close();
  return static_cast<bool>(out);
}

int Draw(const Request& request) {
  const auto logo = HudIcons::Load(request.logo);
  if (!logo.ok()) {
    std::cerr << "app icons: " << logo.error << "\n";
    return 1;
  }
  const auto* shapes = logo.value.Find(request.icon);
  if (!shapes) {
    std::cerr << "app icons: " << request.logo.string() << " has no icon named " << request.icon << "\n";
    return 1;
  }
  for (const int size : request.sizes) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const fs::path file = request.out / folder / "apps" / (request.name + ".png");
    if (!WritePng(file, size, *shapes)) {
      std::cerr << "app icons: cannot write " << file.string() << "\n";
      return 1;
    }
  }
  const fs::path svg = request.out / "scalable" / "apps" / (request.name + ".svg");
  if (!WriteSvg(svg, *shapes)) {
    std::cerr << "app icons: cannot write " << svg.string() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Request request;
  CLI::App app{"Draws the application icons from an icon of the splash logo"};
  app.add_option("--logo", request.logo, "The logo file (the race icons' format)")->required()->check(CLI::ExistingFile);
  app.add_option("--icon", request.icon, "The icon of the logo to draw")->required();
  app.add_option("--name", request.name, "The icon's file name, without extension")->required();
  app.add_option("--out", request.out, "The hicolor theme folder to write into")->required();
  app.add_option("--sizes", request.sizes, "Pixel sizes of the PNG icons")
      ->required()
      ->check(CLI::Range(1, platform::Texture::kMaxSize));
  CLI11_PARSE(app, argc, argv);
  return Draw(request);
}
