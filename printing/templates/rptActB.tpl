# The Belarusian act of completed works (A4): the number and the introduction, nine
# columns with the VAT per line, the message block, the signatures with both parties'
# requisites and the document barcode under the subtitle.
Page rptActB Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Frame frAct Left=20 Top=20 Width=555 Height=150
  Label lRep(7) Left=150 Top=0 Width=60 Height=18 Caption="Акт №" FontSize=12 FontBold=True
  Label lDat(7) Left=210 Top=0 Width=200 Height=18 Caption="" FontSize=12 FontBold=True
  Label lRep(1) Left=0 Top=20 Width=555 Height=14 Caption="" FontSize=10 Alignment=2
  Label lRep(4) Left=0 Top=36 Width=555 Height=12 Caption="  счета и протокола согласования отпускной цены №  ____    от   " Alignment=2
  Shape shBC(0) Left=380 Top=52 Width=1 Height=1 Visible=False
  Label lRep(2) Left=0 Top=84 Width=555 Height=36 Caption="Мы, нижеподписавшиеся, представитель Исполнителя, с одной стороны, и представитель Заказчика, с другой стороны, составили настоящий акт о том, что Исполнитель выполнил, а Заказчик принял следующие работы (услуги):" FontSize=9
  Label lRep(13) Left=0 Top=124 Width=50 Height=12 Caption="Оформил"
  Label lRep(14) Left=50 Top=124 Width=200 Height=12 Caption=""
End
Frame fmHeader Left=20 Top=172 Width=555 Height=26
  Label lbReportF(1) Left=0 Top=0 Width=25 Height=26 Caption="№" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(2) Left=24.3 Top=0 Width=205 Height=26 Caption="Наименование товаров и услуг" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(3) Left=228.6 Top=0 Width=35 Height=26 Caption="Ед. изм." BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(4) Left=262.9 Top=0 Width=40 Height=26 Caption="Кол-во" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(5) Left=302.2 Top=0 Width=50 Height=26 Caption="Цена" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(6) Left=351.5 Top=0 Width=55 Height=26 Caption="Сумма" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(7) Left=405.8 Top=0 Width=42 Height=26 Caption="Ставка НДС,%" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(8) Left=447.1 Top=0 Width=50 Height=26 Caption="НДС" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(9) Left=496.4 Top=0 Width=57 Height=26 Caption="Сумма с НДС" BorderStyle=1 Alignment=2 FontBold=True
End
Label lbData1(0) Left=20 Top=197.3 Width=25 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=44.3 Top=197.3 Width=205 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData3(0) Left=248.6 Top=197.3 Width=35 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData4(0) Left=282.9 Top=197.3 Width=40 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData5(0) Left=322.2 Top=197.3 Width=50 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData6(0) Left=371.5 Top=197.3 Width=55 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData7(0) Left=425.8 Top=197.3 Width=42 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData8(0) Left=467.1 Top=197.3 Width=50 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData9(0) Left=516.4 Top=197.3 Width=57 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbMessage Left=20 Top=260 Width=540 Height=26 Caption="(Согласно Положения об упрощенной системе налогообложения от 03.01.09.  г. П 8)" FontSize=9 Visible=False
TextBox txHeader Left=20 Top=260 Width=540 Height=26 Text="" Visible=False
Frame frSign Left=20 Top=300 Width=555 Height=170 Visible=False
  Label lRep(16) Left=0 Top=0 Width=555 Height=24 Caption="Работы выполнены в полном объеме , в установленные сроки и с надлежащим качеством. Стороны претензий друг к другу не имеют." FontSize=9
  Label lRep(11) Left=0 Top=28 Width=270 Height=12 Caption="Исполнитель" FontBold=True
  Label lDat(0) Left=0 Top=42 Width=270 Height=60 Caption=""
  Label lRep(12) Left=285 Top=28 Width=270 Height=12 Caption="Заказчик" FontBold=True
  Label lDat(9) Left=285 Top=42 Width=270 Height=60 Caption=""
  Label lRep(0) Left=0 Top=110 Width=40 Height=12 Caption="Сдал"
  Label lRep(5) Left=40 Top=110 Width=230 Height=12 Caption="" FontUnderline=True
  Label lRep(9) Left=40 Top=123 Width=230 Height=10 Caption="(подпись/Ф.И.О.)" FontSize=6 Alignment=2
  Label lRep(3) Left=285 Top=110 Width=40 Height=12 Caption="Принял"
  Label lRep(8) Left=325 Top=110 Width=230 Height=12 Caption="" FontUnderline=True
  Label lRep(17) Left=325 Top=123 Width=230 Height=10 Caption="(подпись/Ф.И.О.)" FontSize=6 Alignment=2
  Label lRep(15) Left=40 Top=140 Width=40 Height=12 Caption="М.П."
  Label lRep(18) Left=325 Top=140 Width=40 Height=12 Caption="М.П."
End
Frame fmFooter Left=20 Top=795 Width=555 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption="Print time"
  Label lbFooterF(1) Left=305 Top=2 Width=250 Height=14 Caption="Pages" Alignment=1
End
