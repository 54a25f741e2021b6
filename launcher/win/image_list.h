// The menus' fixed images: small icons by index. It keeps the icons themselves and draws
// them directly, as the launcher menu draws its items' file icons (menu_icons.h).
#pragma once

#include <windows.h>

#include <vector>

namespace larkspan::win {

class ImageList {
 public:
  ImageList(int width, int height) : width_(width), height_(height) {}
  ~ImageList() { Truncate(0); }
  ImageList(const ImageList&) = delete;
  ImageList& operator=(const ImageList&) = delete;

  // Takes the icon over; its index.
  int Add(HICON icon) {
    icons_.push_back(icon);
    return static_cast<int>(icons_.size()) - 1;
  }
  // Releases the images from the last down to index `count`.
  void Truncate(int count) {
    while (static_cast<int>(icons_.size()) > count) {
      DestroyIcon(icons_.back());
      icons_.pop_back();
    }
  }
  // Drops every image; those added from now on are drawn at the new size.
  void Reset(int width, int height) {
    Truncate(0);
    width_ = width;
    height_ = height;
  }
  int Count() const { return static_cast<int>(icons_.size()); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Draw(int index, HDC dc, int x, int y) const {
    if (index >= 0 && index < Count())
      DrawIconEx(dc, x, y, icons_[static_cast<size_t>(index)], width_, height_, 0, nullptr, DI_NORMAL);
  }

 private:
  int width_, height_;
  std::vector<HICON> icons_;
};

}  // namespace larkspan::win
