#pragma once
// A small receiving history for the dashboard queries and the screens over them.
//
// Sectors: 1 "PICKING A", 2 "PICKING B" (no product), 3 "D'ÁGUA", 4 "A" (the same title as
// sector 1 once "PICKING " is removed), 5 without name. Products: 1 in sector 1, 2 in
// sector 3, 3 without address, 4 in sector 4, 5 in sector 5; batch 11 of product 1, 21 of 2,
// 31 of 3, 41 of 4, 51 of 5. Users 1 Ana, 2 Bruno, 3 Carla.
//
// Invoices (entry / checking, status): 1 10/03/2023 / 15/03/2023 (5 units, Ana); 2 02/04/2023
// / 05/04/2023 (Ana 10, Bruno 4); 3 "3003" 01/03/2024 / 04/03/2024 (Ana 20 of product 1;
// Bruno 7 of product 2 and 3 of product 3; Carla 6 of product 4 and 2 of product 5; segregated
// 1 of product 1 and 2 of product 3; returned 4 of product 5); 4 entered 31/03/2024 15:00,
// checked the same day (Bruno 8 of product 1; returned 3 of product 2); 5 01/04/2024 /
// 02/04/2024 (Ana 100); 6 entered 10/03/2024, still open (a confirmed line of Carla, 50,
// and Ana's checking in progress, 9). Line days are the checking days. Waiting-area stock:
// batch 11 30, batch 21 5, batch 51 7.
extern const char* const FixturePainelEntrada;
