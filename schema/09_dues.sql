-- Dues (MPUK) receipts and their lines.

-- no_kwitansi is a seven-digit sequence + '/MPUK-DLV/' + period + '/' + DDMMYYYY.
-- The fixed-width sequence leads, so key order is also sequence order.
-- A total of 0 marks a cancelled receipt, keterangan then holds the reason.
CREATE TABLE IF NOT EXISTS mpag (
  no_kwitansi VARCHAR(50) NOT NULL,
  periode VARCHAR(20) NULL DEFAULT NULL,
  tgl_bayar DATE NULL DEFAULT NULL,
  total_nominal DECIMAL(15,2) NOT NULL DEFAULT 0,
  username VARCHAR(100) NULL DEFAULT NULL,
  keterangan TEXT NULL,
  PRIMARY KEY (no_kwitansi),
  KEY idx_mpag_periode (periode),
  KEY idx_mpag_tgl (tgl_bayar)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One row per member on a receipt. Adding a whole family may list a member twice,
-- so (no_kwitansi, nij) is not unique.
CREATE TABLE IF NOT EXISTS mpag_detail (
  id INT NOT NULL AUTO_INCREMENT,
  no_kwitansi VARCHAR(50) NOT NULL,
  nij VARCHAR(20) NULL DEFAULT NULL,
  nominal DECIMAL(15,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY idx_mpag_detail_no (no_kwitansi),
  KEY idx_mpag_detail_nij (nij)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
