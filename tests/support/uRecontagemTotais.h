#pragma once
// Every total the triggers keep, as text in key order, and the same figures summed from the rows
// under them: a test compares the two (equal text, equal totals).

// Outbound: orders, items (those that count something), volumes, checkings.
extern const char* const TotaisSaidaMantidos;
extern const char* const TotaisSaidaSomados;
// Receiving: invoices, pairs of days, months and products.
extern const char* const TotaisEntradaMantidos;
extern const char* const TotaisEntradaSomados;
