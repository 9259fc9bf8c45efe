// Hands over to WinMain and turns any nonzero result into exit status 1.
int WinMain(void*, void*, char*, int); int main() { return WinMain(nullptr, nullptr, nullptr, 0) == 0 ? 0 : 1; }
