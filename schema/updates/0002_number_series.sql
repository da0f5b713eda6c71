-- Version 2: the number series' marks (see schema/12_numbering.sql), so that a deleted
-- row's number is never given again.

-- The last number each series has given, written under the series' lock in the save's
-- transaction: a number stays taken after its row is deleted. name is the series' name
-- ('header_kk.nik', 'registrasi.no_reg', 'detail_kk.nij.' + five family digits).
CREATE TABLE IF NOT EXISTS number_series (
  name VARCHAR(100) NOT NULL,
  last_value BIGINT NOT NULL,
  PRIMARY KEY (name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Rows already stored: the marks start at their greatest numbers, so that deleting the
-- newest family before the next one is numbered frees nothing.
INSERT IGNORE INTO number_series (name, last_value)
SELECT 'header_kk.nik', MAX(n) FROM (
  SELECT CAST(SUBSTRING(nik, 4) AS UNSIGNED) AS n FROM header_kk WHERE nik REGEXP '^NK-[0-9]{5}$'
  UNION ALL SELECT CAST(SUBSTRING(nik, 4) AS UNSIGNED) FROM registrasi WHERE nik REGEXP '^NK-[0-9]{5}$'
  UNION ALL SELECT CAST(SUBSTRING(nik, 4) AS UNSIGNED) FROM detail_kk WHERE nik REGEXP '^NK-[0-9]{5}$'
) AS stored HAVING MAX(n) IS NOT NULL;

INSERT IGNORE INTO number_series (name, last_value)
SELECT 'registrasi.no_reg', MAX(CAST(SUBSTRING(no_reg, 5, 5) AS UNSIGNED)) FROM registrasi
WHERE no_reg REGEXP '^REG-[0-9]{5}-[0-9]{8}$' HAVING MAX(CAST(SUBSTRING(no_reg, 5, 5) AS UNSIGNED)) IS NOT NULL;

INSERT IGNORE INTO number_series (name, last_value)
SELECT CONCAT('detail_kk.nij.', family), MAX(n) FROM (
  SELECT SUBSTRING(nij, 4, 5) AS family, CAST(SUBSTRING(nij, 10) AS UNSIGNED) AS n FROM detail_kk
  WHERE nij REGEXP '^NJ-[0-9]{5}[.][0-9]{5}$'
  UNION ALL SELECT SUBSTRING(nij, 4, 5), CAST(SUBSTRING(nij, 10) AS UNSIGNED) FROM registrasi
  WHERE nij REGEXP '^NJ-[0-9]{5}[.][0-9]{5}$'
) AS stored GROUP BY family;
