#include <cstdio>
int main() { std::puts("kelvo-cli"); return 0; }
