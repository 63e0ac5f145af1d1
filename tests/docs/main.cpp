// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The program around an example that has no main() of its own: it is only built, never run.
int main()
{
    return 0;
}
