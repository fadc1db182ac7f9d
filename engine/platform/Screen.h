#pragma once
// The size of the screen the game draws on, in pixels. The app sets it at start and on every resize; a
// headless run keeps the 1920x1080 of the game's design.
namespace engine {

class Screen {
public:
    static int width() { return _width; }
    static int height() { return _height; }
    // width / height
    static float aspect() { return _height > 0 ? float(_width) / float(_height) : 0.0f; }
    static void SetSize(int width, int height) {
        if (width > 0 && height > 0) {
            _width = width;
            _height = height;
        }
    }

private:
    static inline int _width = 1920;
    static inline int _height = 1080;
};

} // namespace engine
