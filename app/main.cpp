// Placeholder entry point until the start-up is written.
int main() { return 0; }
