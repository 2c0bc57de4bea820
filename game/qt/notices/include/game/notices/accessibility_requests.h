// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

// A screen reader's questions reach the game as calls posted to the accessibility bridge's D-Bus
// object. While a message types the event loop does not run; answering only those calls between
// typing frames keeps the screen reader from waiting for the whole message, and leaves every
// click, key and timer where it was, to act after the message as before.

// Starts looking for the bridge, which is found with the first question it is asked.
void WatchForAccessibilityRequests();
// Answers the questions asked so far; nothing else runs.
void AnswerAccessibilityRequests();
