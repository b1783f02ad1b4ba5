#include <cstdio>

// Replaced by the application entry point of platform/app.
int main() {
    std::puts("game: engine core only");
    return 0;
}
